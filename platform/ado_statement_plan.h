// The plan of a translated statement: the form it runs as, built once per statement text on each
// handle from the translator's tokens (sql_scan.h) by the statement steps, in the order that
// ado_statement_plan.cpp writes down: a whole-table read kept per handle, a count of a key as a count
// of rows, a list's page through its row view and its earlier page's boundary as an offset, a
// registered equivalent form, a lookup by a spliced key with the key bound. A statement that no step
// takes runs as it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado_page_rows.h"
#include "platform/variant.h"

namespace qv::ado {

enum class PlanStep { KeptWholeRead, CountOfRows, BoundaryAsOffset, ThroughRowView, RegisteredForm, KeyLookup };

struct StatementPlan {
  std::string text;             // the SQLite text that runs
  std::vector<Variant> binds;   // its bound values, in order
  std::vector<PlanStep> steps;  // the steps that took the statement, in order; none: it runs as it is
  bool Takes(PlanStep step) const;
};

// The plan of a translated statement; `never_null` tells whether a source's column is a never-NULL key.
StatementPlan PlanStatement(const std::string& sqlite_text, const NeverNullKeyTest& never_null);

// The steps of a plan in words, "count of rows + key lookup", or "as it is".
std::string DescribePlan(const StatementPlan& plan);

// Plans depend on the registered forms and row views: each registration counts here, and a handle
// drops the plans it built under an earlier count.
void CountPlanRegistration();
uint64_t PlanRegistrations();

}  // namespace qv::ado

// The statement steps in the one order they run in, and the plan they build.
#include "platform/ado_statement_plan.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/ado_count_of_key.h"
#include "platform/ado_kept_reads.h"
#include "platform/ado_key_lookup.h"
#include "platform/ado_statement_forms.h"

namespace qv::ado {
namespace {

std::atomic<uint64_t> registrations{0};

bool KeptWholeRead(const sql_scan::Statement& statement, const NeverNullKeyTest&, StatementPlan& plan) {
  if (!KeptTableReads::IsWholeTableRead(statement)) return false;
  plan.steps.push_back(PlanStep::KeptWholeRead);
  return true;
}

bool CountOfKey(const sql_scan::Statement& statement, const NeverNullKeyTest& never_null, StatementPlan& plan) {
  const std::optional<CountOfColumn> count = ParseCountOfColumn(statement);
  if (!count || !never_null(count->source, count->column)) return false;
  plan.text = CountOfRows(*count);
  plan.steps.push_back(PlanStep::CountOfRows);
  return true;
}

bool ListPage(const sql_scan::Statement& statement, const NeverNullKeyTest& never_null, StatementPlan& plan) {
  std::optional<PageForm> page = ListPageForm(statement, never_null);
  if (!page) return false;
  plan.text = std::move(page->text);
  if (page->boundary_as_offset) plan.steps.push_back(PlanStep::BoundaryAsOffset);
  if (page->through_row_view) plan.steps.push_back(PlanStep::ThroughRowView);
  return true;
}

bool RegisteredForm(const sql_scan::Statement& statement, const NeverNullKeyTest&, StatementPlan& plan) {
  std::optional<BoundForm> form = StatementFormFor(statement);
  if (!form) return false;
  plan.text = std::move(form->text);
  plan.binds = std::move(form->literals);
  plan.steps.push_back(PlanStep::RegisteredForm);
  return true;
}

bool KeyBound(const sql_scan::Statement& statement, const NeverNullKeyTest&, StatementPlan& plan) {
  std::optional<KeyLookup> lookup = KeyLookupWithParameter(statement);
  if (!lookup) return false;
  plan.text = std::move(lookup->text);
  plan.binds = {Variant(lookup->key)};
  plan.steps.push_back(PlanStep::KeyLookup);
  return true;
}

struct Step {
  // Takes the statement as the steps before left it, or leaves the plan as it is and says so.
  bool (*take)(const sql_scan::Statement&, const NeverNullKeyTest&, StatementPlan&);
  // Whether the plan is complete once the step took the statement; otherwise the next steps read the
  // text it gave.
  bool ends;
};

// The steps in the order they are tried; the order matters, and why:
constexpr Step kSteps[] = {
    // A whole-table read, "SELECT * FROM [T]" alone, answers from the rows its handle kept; none of
    // the steps below has anything to change in it.
    {KeptWholeRead, true},
    // A count of a never-NULL key counts rows. It keeps its condition as written, so the steps below
    // still read it: a count by a key ("... WHERE [Id] = 5") ends as a lookup with the key bound.
    {CountOfKey, false},
    // A list's page (its ids on the view, the columns through the row view, an earlier page's
    // boundary as an offset) gives a text of its own, which no registered shape (written as the
    // component sends it) matches and which ends in no key.
    {ListPage, true},
    // A registered form replaces the whole statement and binds its literals; it comes before the key
    // lookup, which would otherwise bind a number of such a statement in place of the form.
    {RegisteredForm, true},
    // The key lookup only binds the spliced number of what the steps above left as it is.
    {KeyBound, true},
};

}  // namespace

bool StatementPlan::Takes(PlanStep step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }

StatementPlan PlanStatement(const std::string& sqlite_text, const NeverNullKeyTest& never_null) {
  StatementPlan plan{sqlite_text, {}, {}};
  auto statement = std::make_unique<const sql_scan::Statement>(sqlite_text);
  for (const Step& step : kSteps) {
    if (!step.take(*statement, never_null, plan)) continue;
    if (step.ends) break;
    statement = std::make_unique<const sql_scan::Statement>(plan.text);
  }
  return plan;
}

std::string DescribePlan(const StatementPlan& plan) {
  std::string described;
  for (PlanStep step : plan.steps) {
    if (!described.empty()) described += " + ";
    switch (step) {
      case PlanStep::KeptWholeRead: described += "kept whole read"; break;
      case PlanStep::CountOfRows: described += "count of rows"; break;
      case PlanStep::BoundaryAsOffset: described += "boundary as offset"; break;
      case PlanStep::ThroughRowView: described += "through row view"; break;
      case PlanStep::RegisteredForm: described += "registered form"; break;
      case PlanStep::KeyLookup: described += "key lookup"; break;
    }
  }
  return described.empty() ? "as it is" : described;
}

void CountPlanRegistration() { registrations.fetch_add(1, std::memory_order_relaxed); }

uint64_t PlanRegistrations() { return registrations.load(std::memory_order_relaxed); }

}  // namespace qv::ado

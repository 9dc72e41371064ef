// Equivalent forms of whole statements. A database area registers, for a statement that the component
// sends with text literals spliced in, a SQLite form that gives the same rows and columns faster (a
// total over a grouping view, say, counted straight from the view's source). A statement whose shape
// (its text with each '...' literal written as ?) is registered runs as that form, its literals bound
// in order as texts (?1, ?2, ...): the same values the literals gave, on one kept prepared statement.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/sql_scan.h"
#include "platform/variant.h"

namespace qv::ado {

// Registers the form of a shape, e.g. "Select * From [V] Where [D] Between ? And ?" with
// "SELECT * FROM [V_Source] WHERE [D] BETWEEN ?1 AND ?2"; a later registration of the shape replaces it.
void RegisterStatementForm(std::string shape, std::string sqlite_form);

struct BoundForm {
  std::string text;
  std::vector<Variant> literals;
};

// The registered form of the statement with its literals, or nothing (no shape matches, or the
// statement is taken by no step: sql_scan.h).
std::optional<BoundForm> StatementFormFor(const sql_scan::Statement& statement);

}  // namespace qv::ado

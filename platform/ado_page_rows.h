// How one page of a list runs: "SELECT * FROM [V] [WHERE ...] ORDER BY Id DESC LIMIT n". Where V is a
// view whose columns are cheap to filter and count on but dear to read (correlated subqueries), and the
// schema offers a row view of V: the same rows and columns, read through joins. The page finds its ids
// on V (so its condition, plan and row order stay V's) and reads the columns of those ids only through
// the row view. An earlier page's boundary, "Id < (SELECT Min(Id) FROM (SELECT Id FROM [V] ... ORDER
// BY Id DESC LIMIT m))", is read as the m-th id instead, without keeping the m ids.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/sql_scan.h"

namespace qv::ado {

// Declares that `rows_view` gives the same rows as `view`, column for column, each row once per Id;
// idempotent. Names without brackets, in any case.
void RegisterPageRowView(const std::string& view, const std::string& rows_view);

// Whether a column of a table or view is a key that is never NULL.
using NeverNullKeyTest = std::function<bool(const std::string& source, const std::string& column)>;

// The form that runs for a translated page statement as described above (a table or a view without a
// row view only gets its boundary rewritten), or nothing when the statement is no such page or has
// nothing to rewrite. Only for a source whose Id is a never-NULL key; the boundary only when it reads
// the same source under the same condition as the page, and a positive number of ids.
struct PageForm {
  std::string text;
  bool boundary_as_offset = false;
  bool through_row_view = false;
};
std::optional<PageForm> ListPageForm(const sql_scan::Statement& statement, const NeverNullKeyTest& never_null);

}  // namespace qv::ado

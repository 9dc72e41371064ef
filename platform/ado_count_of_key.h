// The count of a key that is never NULL, run as SQLite's count of rows. "Select Count(ID) From [T]"
// counts the same rows as count(*) when ID can never be NULL, but SQLite reads and tests the key of
// every row for it, where count(*) is answered from the narrowest index's b-tree (or, under a
// condition, only counts the rows the condition's index gives).
#pragma once
#include <sqlite3.h>

#include <optional>
#include <string>

#include "platform/sql_scan.h"

namespace qv::ado {

// A count of one column over one table or view: "SELECT Count(<col>) FROM [<source>]" and what
// follows the source, nothing or a WHERE clause (kept as it is written). The label is the count as
// written, "Count(ID)": SQLite names the column by it.
struct CountOfColumn {
  std::string column, source, condition, label;
};
std::optional<CountOfColumn> ParseCountOfColumn(const sql_scan::Statement& statement);

// Whether the column is the INTEGER PRIMARY KEY of a table, read straight or through views of which
// none, down to the tables, has an outer join or a compound: a column that is never NULL.
bool IsNeverNullKey(sqlite3* db, const std::string& column, const std::string& source);

// The count with count(*) in place of the column, its column named by the label as before.
std::string CountOfRows(const CountOfColumn& count);

// For a count of a column (with or without a condition) that IsNeverNullKey: its CountOfRows form.
// Otherwise nothing.
std::optional<std::string> CountOfKeyAsCountOfRows(sqlite3* db, const std::string& sqlite_text);

}  // namespace qv::ado

// The count of a key that is never NULL, run as SQLite's count of rows. "Select Count(ID) From [T]"
// counts the same rows as count(*) when ID can never be NULL, but SQLite steps through every row for
// it, where count(*) is answered from the narrowest index's b-tree.
#pragma once
#include <sqlite3.h>

#include <optional>
#include <string>

namespace qv::ado {

// For a statement "SELECT Count(<col>) FROM [<table or view>]" (no condition) whose column is the
// INTEGER PRIMARY KEY of a table, read straight or through a view without outer joins or compounds:
// the same statement with count(*). Otherwise nothing.
std::optional<std::string> CountOfKeyAsCountOfRows(sqlite3* db, const std::string& sqlite_text);

}  // namespace qv::ado

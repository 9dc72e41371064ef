// The smallest key of a list's first rows, read as the last of those rows. A page after the first
// finds where it starts with "(Select Min(Id) As X From (Select Id From ... Order By Id Desc LIMIT M)
// As Y)": SQLite reads the M keys one by one into the aggregate, where "(Select Id From ... Order By
// Id Desc LIMIT 1 OFFSET M-1)" steps over them in the b-tree and reads one. Both give the same page:
// with M rows or more the M-th key in descending order is the smallest of the first M; with fewer, the
// smallest key (or NULL) and NULL both leave no row of the list below the start.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qv::ado {

// The statement with each such start of a page read as the M-th row, or nothing when it has none.
std::optional<std::string> MinOfFirstRowsAsNthRow(std::string_view sqlite_text);

}  // namespace qv::ado

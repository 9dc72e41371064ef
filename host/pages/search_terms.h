// The pieces the list pages' search conditions are built from: a typed value only ever enters a
// condition as a quoted literal.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv::host {

// A LIKE pattern that matches the value anywhere, as an SQL text literal with its escape clause: the
// value's "\", "%" and "_" escaped with "\" and its apostrophes doubled as SQLIn doubles them.
std::string ContainsLiteral(std::string_view value);
// The terms of a condition joined by " And "; "" when there are none.
std::string JoinedByAnd(const std::vector<std::string>& terms);

}  // namespace qv::host

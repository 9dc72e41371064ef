// The pieces the list pages' search conditions are built from: a typed value only ever enters a
// condition as a quoted literal.
#pragma once
#include <string>
#include <string_view>

namespace qv::host {

// A LIKE pattern that matches the value anywhere, as an SQL text literal with its escape clause: the
// value's "\", "%" and "_" escaped with "\" and its apostrophes doubled as SQLIn doubles them.
std::string ContainsLiteral(std::string_view value);

}  // namespace qv::host

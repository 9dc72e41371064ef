// A lookup by a spliced whole-number key, "SELECT ... WHERE [Id] = 123": run with the number bound to
// one prepared statement, so that a page looking up twenty rows by id prepares one statement instead
// of twenty, and such texts do not crowd the handle's statement cache.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sql_scan.h"

namespace qv::ado {

struct KeyLookup {
  std::string text;  // the statement with "?" in place of the number
  int32_t key;
};

// For a select that ends with "WHERE [Id] = <digits>" (any case, brackets optional, at most nine
// digits), its WHERE outside parentheses: its parameter form. Otherwise nothing.
std::optional<KeyLookup> KeyLookupWithParameter(const sql_scan::Statement& statement);

}  // namespace qv::ado

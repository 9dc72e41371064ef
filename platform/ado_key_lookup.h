// A lookup by a spliced whole-number key, "SELECT ... WHERE [Id] = 123": run with the number bound to
// one prepared statement, so that a page looking up twenty rows by id prepares one statement instead
// of twenty, and such texts do not crowd the handle's statement cache.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qv::ado {

struct KeyLookup {
  std::string text;  // the statement with "?" in place of the number
  int32_t key;
};

// For a statement that ends with "WHERE [Id] = <digits>" (any case, brackets optional, at most nine
// digits) and holds no quote, parameter, comment or other WHERE before it: its parameter form.
// Otherwise nothing.
std::optional<KeyLookup> KeyLookupWithParameter(const std::string& sqlite_text);

}  // namespace qv::ado

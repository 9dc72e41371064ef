// Recognises a lookup by a spliced key and gives its parameter form (by hand: a regular expression
// here would cost more than the statement it saves preparing).
#include "platform/ado_key_lookup.h"

#include <cctype>
#include <string_view>

#include "platform/sql_scan.h"

namespace qv::ado {

std::optional<KeyLookup> KeyLookupWithParameter(const std::string& sqlite_text) {
  using namespace sql_scan;
  const std::string_view text(sqlite_text);
  if (text.size() > 300) return std::nullopt;
  const size_t start = SkipBlanks(text, 0);
  if (!WordAt(text, start, "select") || start + 6 >= text.size() || !IsBlank(text[start + 6])) return std::nullopt;
  // The one WHERE of the statement, after a blank.
  size_t where = std::string_view::npos;
  for (size_t pos = start + 6; pos < text.size(); ++pos) {
    if (!WordAt(text, pos, "where")) continue;
    if (where != std::string_view::npos || !IsBlank(text[pos - 1])) return std::nullopt;
    where = pos;
  }
  if (where == std::string_view::npos) return std::nullopt;
  // Without quotes the number cannot lie in a text literal; without "-" or "/", in no comment.
  for (char c : text.substr(0, where)) {
    if (c == '\'' || c == '"' || c == '?' || c == '-' || c == '/') return std::nullopt;
  }
  size_t pos = where + 5;
  if (pos >= text.size() || !IsBlank(text[pos])) return std::nullopt;
  pos = SkipBlanks(text, pos);
  const bool bracket = pos < text.size() && text[pos] == '[';
  if (bracket) ++pos;
  if (!WordAt(text, pos, "id")) return std::nullopt;
  pos += 2;
  if (bracket) {
    if (pos >= text.size() || text[pos] != ']') return std::nullopt;
    ++pos;
  }
  pos = SkipBlanks(text, pos);
  if (pos >= text.size() || text[pos] != '=') return std::nullopt;
  const size_t number = SkipBlanks(text, pos + 1);
  size_t digits = number;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits == number || digits - number > 9 || SkipBlanks(text, digits) != text.size()) return std::nullopt;
  return KeyLookup{std::string(text.substr(0, number)) + "?",
                   static_cast<int32_t>(std::stol(std::string(text.substr(number, digits - number))))};
}

}  // namespace qv::ado

// The pieces of the list pages' search conditions.
#include "host/pages/search_terms.h"

#include "frame/fun.h"

namespace qv::host {

// Turns typed text into LIKE literals and joins finished terms: 50% becomes '%50\%%' Escape '\'.
std::string ContainsLiteral(std::string_view value) {
  std::string pattern;
  for (char c : value) {
    if (c == '\\' || c == '%' || c == '_') pattern += '\\';
    pattern += c;
  }
  return "'%" + text_rules::SqlIn(pattern) + "%' Escape '\\'";
}

std::string JoinedByAnd(const std::vector<std::string>& terms) {
  std::string joined;
  // The separator depends on joined already holding text, so nothing precedes the first term.
  for (const std::string& term : terms) joined += (joined.empty() ? "" : " And ") + term;
  return joined;
}

}  // namespace qv::host

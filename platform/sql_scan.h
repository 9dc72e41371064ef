// Small steps for recognising the shape of a statement text by hand, where a regular expression would
// cost more than the statement: each Take... moves pos past what it finds and tells whether it did.
#pragma once
#include <cctype>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace qv::sql_scan {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether a quoted text ('...'), a quoted name ("...", `...`) or a bracketed name ([...]) starts with c.
inline bool OpensQuoted(char c) { return c == '\'' || c == '"' || c == '[' || c == '`'; }

// The position just past the quoted text or name that starts at pos, or npos when it is not closed. A
// quote inside is doubled; a bracket closes at the first "]".
inline size_t PastQuoted(std::string_view text, size_t pos) {
  const char close = text[pos] == '[' ? ']' : text[pos];
  for (size_t at = pos + 1; at < text.size(); ++at) {
    if (text[at] != close) continue;
    if (close != ']' && at + 1 < text.size() && text[at + 1] == close) {
      ++at;
      continue;
    }
    return at + 1;
  }
  return std::string_view::npos;
}

// A name in ASCII lower case, for comparing names without regard to case.
inline std::string AsciiLower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

inline size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// Whether the word (in any case) stands at pos, not inside a longer word.
inline bool WordAt(std::string_view text, size_t pos, std::string_view word) {
  if (pos + word.size() > text.size() || !EqualsNoCase(text.substr(pos, word.size()), word)) return false;
  const bool starts = pos == 0 || !IsWordChar(text[pos - 1]);
  const bool ends = pos + word.size() == text.size() || !IsWordChar(text[pos + word.size()]);
  return starts && ends;
}

// Blanks, then the word.
inline bool TakeWord(std::string_view text, size_t& pos, std::string_view word) {
  const size_t at = SkipBlanks(text, pos);
  if (!WordAt(text, at, word)) return false;
  pos = at + word.size();
  return true;
}

// Blanks, then the character.
inline bool TakeChar(std::string_view text, size_t& pos, char c) {
  const size_t at = SkipBlanks(text, pos);
  if (at >= text.size() || text[at] != c) return false;
  pos = at + 1;
  return true;
}

// Blanks, then a name of letters, digits and "_" not starting with a digit: in brackets when they are
// Required, with or without them when Optional.
enum class Brackets { Required, Optional };
inline bool TakeName(std::string_view text, size_t& pos, Brackets brackets, std::string& name) {
  size_t at = SkipBlanks(text, pos);
  const bool open = at < text.size() && text[at] == '[';
  if (open) ++at;
  else if (brackets == Brackets::Required) return false;
  const size_t first = at;
  if (at >= text.size() || std::isdigit(static_cast<unsigned char>(text[at]))) return false;
  while (at < text.size() && IsWordChar(text[at])) ++at;
  if (at == first) return false;
  name.assign(text.substr(first, at - first));
  if (open) {
    if (at >= text.size() || text[at] != ']') return false;
    ++at;
  }
  pos = at;
  return true;
}

}  // namespace qv::sql_scan

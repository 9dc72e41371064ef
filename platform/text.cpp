// The platform's string functions on UTF-8 text: Trim, LCase/UCase, key comparison, Replace, Split.
#include "platform/text.h"

namespace qv {
namespace {

// Simple one-to-one case mappings: ASCII, Latin-1, basic Greek and Cyrillic. Other characters
// (CJK among them) have no case and stay as they are.
char32_t LowerOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F)) {
    return c + 0x20;
  }
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

char32_t UpperOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
      (c >= 0x430 && c <= 0x44F)) {
    return c - 0x20;
  }
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// Maps every character; bytes of characters that do not change (invalid bytes included) are copied.
template <typename Mapping>
std::string MapCase(std::string_view s, Mapping mapping) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const size_t start = pos;
    const char32_t cp = NextCodePoint(s, pos);
    const char32_t mapped = mapping(cp);
    if (mapped == cp) {
      out.append(s.substr(start, pos - start));
    } else {
      AppendUtf8(out, mapped);
    }
  }
  return out;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

}  // namespace

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string LTrim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? "" : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
  const size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(s.substr(0, last + 1));
}

std::string TrimBlanksAndTabs(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

std::string LCase(std::string_view s) { return MapCase(s, LowerOf); }
std::string UCase(std::string_view s) { return MapCase(s, UpperOf); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t start = 0;
  for (size_t found; (found = s.find(from, start)) != std::string_view::npos; start = found + from.size()) {
    out.append(s.substr(start, found - start));
    out.append(to);
  }
  out.append(s.substr(start));
  return out;
}

// As the platform's Split: the empty text gives no pieces; an empty separator gives the whole text.
std::vector<std::string> Split(std::string_view s, std::string_view separator) {
  std::vector<std::string> pieces;
  if (s.empty()) return pieces;
  if (separator.empty()) return {std::string(s)};
  size_t start = 0;
  for (size_t found; (found = s.find(separator, start)) != std::string_view::npos;
       start = found + separator.size()) {
    pieces.emplace_back(s.substr(start, found - start));
  }
  pieces.emplace_back(s.substr(start));
  return pieces;
}

}  // namespace qv

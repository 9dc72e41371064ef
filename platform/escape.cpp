// Escapers for values written into a page: HTML text and attributes, JavaScript string literals and
// URL query values (percent-encoded in code page 936), the decoding of URL-encoded text, and bytes as
// lowercase hexadecimal.
#include "platform/text.h"

#include <algorithm>

namespace qv {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string HtmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {
// The JavaScript string literal escaper, appending to out; `quotes` says whether ' and " are escaped
// too.
void AppendJsEscaped(std::string& out, std::string_view s, bool quotes) {
  // U+2028 and U+2029 end a line inside a script literal; "</" could close the script element, and
  // "<!--" or "<script" could put the HTML parser into its script-escaped states, where a later "</script>"
  // no longer ends the element: their "<" goes out as "\x3C".
  constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
  constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";
  // Most values hold none of the bytes that are ever escaped (the separators start with \xE2).
  const bool plain = std::none_of(s.begin(), s.end(), [](char c) {
    return c == '\\' || c == '\'' || c == '"' || c == '\r' || c == '\n' || c == '/' || c == '<' || c == '\xE2';
  });
  if (plain) {
    out.append(s);
    return;
  }
  out.reserve(out.size() + s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const std::string_view rest = s.substr(i);
    if (rest.starts_with(kLineSeparator) || rest.starts_with(kParagraphSeparator)) {
      out += rest[2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
      continue;
    }
    if (s[i] == '<' && (rest.starts_with("<!--") || (rest.size() >= 7 && EqualsNoCase(rest.substr(1, 6), "script")))) {
      out += "\\x3C";
      continue;
    }
    switch (s[i]) {
      case '\\': out += "\\\\"; break;
      case '\'': out += quotes ? "\\'" : "'"; break;
      case '"': out += quotes ? "\\\"" : "\""; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '/': out += i > 0 && s[i - 1] == '<' ? "\\/" : "/"; break;
      default: out += s[i];
    }
  }
}

std::string JsEscape(std::string_view s, bool quotes) {
  std::string out;
  AppendJsEscaped(out, s, quotes);
  return out;
}

}  // namespace

std::string JsStringEscape(std::string_view s) { return JsEscape(s, true); }

void AppendJsStringEscape(std::string& out, std::string_view s) { AppendJsEscaped(out, s, true); }

std::string JsStringEscapeLeavingQuotes(std::string_view s) { return JsEscape(s, false); }

std::string LowerHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex.push_back(kLowerHexDigits[byte >> 4]);
    hex.push_back(kLowerHexDigits[byte & 0xF]);
  }
  return hex;
}

std::string UrlEncodeCp936(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : Utf8ToCp936(s)) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string UrlDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace qv

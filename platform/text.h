// Text helpers: UTF-8 inside, code page 936 (what "GB2312" means for browsers: the two-byte codes of
// GB18030) at the edges, UTF-16 code-unit counting where the platform counted that way, and the
// escapers for HTML, JavaScript string literals and URL query values, and lowercase hexadecimal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Code page 936. Decoding gives U+FFFD for a pair that stands for nothing (both bytes) and for a byte
// that starts no pair (that byte alone); encoding writes "?" for a character the code page cannot hold.
std::string Cp936ToUtf8(std::string_view bytes);
std::string Utf8ToCp936(std::string_view utf8);
// True when code page 936 stores the character in two bytes.
bool IsDoubleByteCp936(char32_t code_point);

// UTF-8 <-> code points and UTF-16 code units. Invalid UTF-8 bytes become U+FFFD.
// NextCodePoint reads the code point at `pos` (which must be inside the text) and moves `pos` past it;
// an invalid sequence gives U+FFFD and moves past its longest valid start (at least one byte).
char32_t NextCodePoint(std::string_view utf8, size_t& pos);
// Appends the UTF-8 form of a code point; a surrogate or a value past U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
std::u32string ToCodePoints(std::string_view utf8);
std::string FromCodePoints(std::u32string_view cps);
std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view units);
// The platform's Len: the number of UTF-16 code units.
size_t Utf16Length(std::string_view utf8);
// The platform's Left and Mid on UTF-16 code units (start is 1-based; start 0 raises
// InvalidProcedureCall as the platform's Mid does; a start past the end gives ""). Half of a surrogate
// pair cut off by the count becomes U+FFFD.
std::string Utf16Left(std::string_view utf8, size_t count);
std::string Utf16Mid(std::string_view utf8, size_t start, size_t count = std::string::npos);

// The platform's Trim, LTrim, RTrim: blanks (code 32) only.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// A name as it is looked up: without the blanks and tabs at its ends, which cannot be seen when typed.
std::string TrimBlanksAndTabs(std::string_view s);
// The platform's LCase/UCase: ASCII letters and other letters with a simple case mapping.
std::string LCase(std::string_view s);
std::string UCase(std::string_view s);
// Case-insensitive (ASCII) comparison, as the platform compares keys.
bool EqualsNoCase(std::string_view a, std::string_view b);
// Every occurrence of `from` replaced by `to` (the platform's Replace with a binary compare).
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::vector<std::string> Split(std::string_view s, std::string_view separator);

// Escapers for a value written into a page.
std::string HtmlEscape(std::string_view s);        // & < > " '
std::string JsStringEscape(std::string_view s);    // \ ' " CR LF U+2028 U+2029 and "</"
void AppendJsStringEscaped(std::string& out, std::string_view s);  // the same, appended to out
// JsStringEscape leaving ' and " as they are: for a fragment joined into an alert message, whose
// quotes CueBox escapes over the whole message.
std::string JsStringEscapeLeavingQuotes(std::string_view s);
std::string UrlEncodeCp936(std::string_view s);    // query value, percent-encoded in code page 936
std::string UrlDecode(std::string_view s);         // %XX and "+" to bytes (no charset conversion)

// Each byte as two lowercase hexadecimal digits.
inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";
std::string LowerHex(std::string_view bytes);

}  // namespace qv

// Fun: text checks and encodings: SQL quoting, display width, refused characters, e-mail and web
// address forms, the HTML encoding of remarks, and code page 936 bytes to text.
#include <algorithm>
#include <array>

#include "frame/fun.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

namespace text_rules {

namespace {
// Tests and converts text in two layers: the text_rules functions work on plain strings, and the
// Fun methods wrap them for Variant values. Refused-character tests look for one member of a set,
// while the allowed-character tests require that all characters belong to one. Some wrappers also
// change the caller's variable, so the const overloads work on a copy. Display width and
// bytes2bstr both rest on code page 936, where a character takes one or two bytes.
constexpr std::string_view kBadWordSet = "'\"-!=;:()@%*+/\\";
constexpr std::string_view kBadNameSet = "'\"#=|;()@%*+ ";
constexpr std::string_view kLetterNumberSet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
constexpr std::string_view kEmailSet = "0123456789abcdefghijklmnopqrstuvwxyz_-.";
constexpr std::string_view kUrlSet = "0123456789abcdefghijklmnopqrstuvwxyz/?&%#+-=.*!";

bool HasAnyOf(std::string_view s, std::string_view set) {
  return s.find_first_of(set) != std::string_view::npos;
}
bool AllIn(std::string_view s, std::string_view set) {
  // An empty text passes, so callers that need content must test for it themselves, as
  // IsValidEmail does for each part.
  return std::all_of(s.begin(), s.end(), [&](char c) { return set.find(c) != std::string_view::npos; });
}

// The encoding pairs in the order the encoder applies them.
struct Pair { std::string_view plain, encoded; };
// Order matters. The ampersand goes first, or the "&" of the later entities would be encoded
// again. The angle brackets precede the line-break pairs, whose tags must stay markup. Dropping
// "\r" first lets "\r\n\r\n" match "\n\n", and that pair must come before the single "\n".
constexpr std::array<Pair, 10> kHtmlPairs = {{
    {"&", "&amp;"}, {">", "&gt;"}, {"<", "&lt;"}, {" ", "&nbsp;"}, {"\t", "&nbsp;"},
    {"\"", "&quot;"}, {"'", "&#39;"}, {"\r", ""}, {"\n\n", "<P></P>"}, {"\n", "<br>"},
}};
}  // namespace

std::string SqlIn(std::string_view s) { return ReplaceAll(s, "'", "''"); }

int DisplayWidth(std::string_view s) {
  int width = 0;
  // Outer blanks do not count: " a中 " has width 1 + 2 = 3.
  for (char32_t c : ToCodePoints(Trim(s))) width += IsDoubleByteCp936(c) ? 2 : 1;
  return width;
}

bool HasBadWord(std::string_view s) { return HasAnyOf(s, kBadWordSet); }
bool HasBadName(std::string_view s) { return HasAnyOf(s, kBadNameSet); }
bool IsLetterNumber(std::string_view s) { return AllIn(s, kLetterNumberSet); }

bool IsValidEmail(std::string_view s) {
  const std::vector<std::string> parts = Split(s, "@");
  // Exactly one "@" yields two parts; none yields one, and two yield three.
  if (parts.size() != 2) return false;
  for (const std::string& part : parts) {
    if (part.empty()) return false;
    if (!AllIn(LCase(part), kEmailSet)) return false;
    if (part.front() == '.' || part.back() == '.') return false;
  }
  const std::string& domain = parts[1];
  const size_t dot = domain.rfind('.');
  if (dot == std::string::npos) return false;
  // The text after the last dot must be two or three characters long, so a domain ending in "info"
  // is refused.
  const size_t tail = Utf16Length(domain.substr(dot + 1));
  if (tail != 2 && tail != 3) return false;
  return s.find("..") == std::string_view::npos;
}

std::string HtmlEncode(std::string_view s) {
  std::string text(s);
  for (const Pair& pair : kHtmlPairs) text = ReplaceAll(text, pair.plain, pair.encoded);
  return text;
}

std::string HtmlDecode(std::string_view s) {
  std::string text(s);
  for (const Pair& pair : kHtmlPairs) {
    // The "\r" step has an empty encoded form and so nothing to search for; removed carriage
    // returns do not come back.
    if (!pair.encoded.empty()) text = ReplaceAll(text, pair.encoded, pair.plain);
  }
  return text;
}

}  // namespace text_rules

Variant Fun::SQLIn(const Variant& SQLstring) { return Variant(text_rules::SqlIn(SQLstring.Text())); }

Variant Fun::StrLen(const Variant& Str) {
  if (Str.IsNull()) return Variant(0);
  return Variant(text_rules::DisplayWidth(Str.Text()));
}

Variant Fun::BadWord(const Variant& s) { return Variant(text_rules::HasBadWord(s.Text())); }
Variant Fun::BadName(const Variant& s) { return Variant(text_rules::HasBadName(s.Text())); }
Variant Fun::LetterNumber(const Variant& s) { return Variant(text_rules::IsLetterNumber(s.Text())); }
Variant Fun::IsValidEmail(const Variant& Email) { return Variant(text_rules::IsValidEmail(Email.Text())); }

Variant Fun::IsUrl(Variant& Url) {
  if (Url.IsBlank()) return Variant(false);
  const std::string lowered = LCase(Url.Text());
  // Written back before the tests, so the caller's variable is in lower case even when the address
  // is then refused.
  Url = Variant(lowered);
  if (Utf16Left(lowered, 7) != "http://") return Variant(false);
  if (lowered.back() == '.') return Variant(false);
  const std::string rest = lowered.substr(7);
  // From here on the variable holds the address without its seven-character prefix, whatever the
  // result. A second call on the same variable would therefore refuse it.
  Url = Variant(rest);
  const std::vector<std::string> pieces = Split(rest, ".");
  if (pieces.size() < 2) return Variant(false);
  for (const std::string& piece : pieces) {
    if (!text_rules::AllIn(piece, text_rules::kUrlSet)) return Variant(false);
  }
  return Variant(true);
}

Variant Fun::HTMLEncode(Variant& fString) {
  // Null returns an unassigned value and leaves the caller's variable as it was.
  if (fString.IsNull()) return {};
  fString = Variant(text_rules::HtmlEncode(fString.Text()));
  return fString;
}

Variant Fun::HTMLEncode(const Variant& fString) {
  // The copy is not const, so the call below picks the overload that writes back; passing fString
  // itself would call this overload again without end.
  Variant copy = fString;
  return HTMLEncode(copy);
}

Variant Fun::HTMLDecode(Variant& fString) {
  if (fString.IsNull()) return {};
  fString = Variant(text_rules::HtmlDecode(fString.Text()));
  return fString;
}

Variant Fun::HTMLDecode(const Variant& fString) {
  Variant copy = fString;
  return HTMLDecode(copy);
}

Variant Fun::bytes2bstr(const Variant& vIn) {
  std::string bytes;
  if (vIn.type() == VarType::Bytes) {
    bytes.assign(vIn.Bytes().begin(), vIn.Bytes().end());
  } else {
    bytes = vIn.Text();
  }
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 128) {
      text += char(byte);
      continue;
    }
    // A byte of 128 or more starts a pair, so one at the very end has no partner and raises an
    // error.
    if (i + 1 >= bytes.size()) {
      throw PlatformError(ErrorCode::InvalidProcedureCall, "invalid procedure call or argument");
    }
    text += Cp936ToUtf8(bytes.substr(i, 2));
    // Skips the second byte of the pair: bytes 41 B0 A1 (hex) give "A" and then one character.
    ++i;
  }
  return Variant(text);
}

}  // namespace qv

// UTF-8 decoding and encoding, UTF-16 conversion and the platform's Len, Left and Mid, which count
// UTF-16 code units.
#include "platform/errors.h"
#include "platform/text.h"

namespace qv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

}  // namespace

char32_t NextCodePoint(std::string_view utf8, size_t& pos) {
  // Bytes are read as unsigned char because a plain char may be signed, and a lead such as 0xE4
  // would then be negative and pass the ASCII test.
  const auto byte_at = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  // The lead is consumed before any test, so whatever the outcome pos has moved at least one byte
  // and the decoding loops below come to an end.
  const unsigned char lead = byte_at(pos++);
  if (lead < 0x80) return lead;
  // The allowed range of the second byte excludes overlong forms, surrogates and values past U+10FFFF.
  size_t continuations = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only spell values below 0x80 in two bytes. Like
  // a stray continuation byte, they end in the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    cp = lead & 0x0F;
    // E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0 80 would spell the surrogate
    // U+D800. The narrowed ranges stop both at the second byte.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kReplacement;
  }
  for (size_t i = 0; i < continuations; ++i) {
    if (pos >= utf8.size()) return kReplacement;
    const unsigned char next = byte_at(pos);
    // The offending byte is not consumed, so it can start the next character: E4 41 gives U+FFFD
    // and the next call gives "A".
    if (next < low || next > high) return kReplacement;
    // Each continuation adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
    // Only the second byte has a special range; later ones take the full 80 to BF.
    low = 0x80;
    high = 0xBF;
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // This must come before the length is chosen. FromUtf16 relies on it for lone surrogates.
  if (IsSurrogate(cp) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u32string ToCodePoints(std::string_view utf8) {
  std::u32string cps;
  cps.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) cps += NextCodePoint(utf8, pos);
  return cps;
}

std::string FromCodePoints(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) AppendUtf8(out, cp);
  return out;
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp < 0x10000) {
      units += static_cast<char16_t>(cp);
    } else {
      // The 20 bits left after subtracting 0x10000 are split in halves: U+1F600 leaves 0xF600,
      // which gives D83D and DE00.
      units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    // The bound is tested before units[i + 1] is read, so a high surrogate at the very end counts
    // as lone.
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() &&
                      units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    if (pair) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t pos = 0; pos < utf8.size();) units += NextCodePoint(utf8, pos) < 0x10000 ? 1 : 2;
  return units;
}

std::string Utf16Left(std::string_view utf8, size_t count) {
  // The temporary UTF-16 text lives until the whole expression ends, so the view into it stays
  // valid. substr cuts an oversized count to what is there.
  return FromUtf16(std::u16string_view(ToUtf16(utf8)).substr(0, count));
}

std::string Utf16Mid(std::string_view utf8, size_t start, size_t count) {
  if (start == 0) throw PlatformError(ErrorCode::InvalidProcedureCall, "Mid: start must be 1 or more");
  const std::u16string units = ToUtf16(utf8);
  if (start > units.size()) return "";
  return FromUtf16(std::u16string_view(units).substr(start - 1, count));
}

}  // namespace qv

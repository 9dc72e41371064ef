// Code page 936 as browsers send and read it for GB2312 pages: ASCII, the euro sign as the single
// byte 0x80, and the two-byte codes of GB18030 (lead 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE). A form
// never sends GB18030's four-byte sequences (a character without a two-byte code is sent as a
// character reference), so they are not read. The pairs come from glibc's GB18030 module, read once
// into two lookup tables, so conversions need no iconv descriptor afterwards and are safe on every
// thread. glibc's GBK lacks about two thousand of these pairs (user-defined codes, "ǹ", CJK radicals)
// and its "GB2312" is the far smaller EUC-CN set, so neither is used.
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/text.h"

namespace qv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEuroSign = 0x20AC;
constexpr unsigned char kEuroByte = 0x80;

// Six pairs that glibc maps to supplementary-plane ideographs; browsers map them to the private-use
// characters below, and send those characters as these pairs.
struct PrivateUsePair {
  uint16_t pair;
  char16_t character;
};
constexpr PrivateUsePair kBrowserPrivateUsePairs[] = {
    {0xFE51, 0xE816}, {0xFE52, 0xE817}, {0xFE53, 0xE818}, {0xFE6C, 0xE831}, {0xFE76, 0xE83B}, {0xFE91, 0xE855},
};

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

struct Cp936Tables {
  // The bytes of each BMP character from U+0080: 0 when the code page cannot hold it, kEuroByte for
  // the euro sign, otherwise lead byte * 256 + trail byte.
  std::array<uint16_t, 0x10000> encoded{};
  // The character of each pair at [lead * 256 + trail]; 0 where the pair stands for nothing.
  std::array<char16_t, 0x10000> decoded{};
};

// One iconv descriptor, used only while the tables are built.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts one whole input; the number of bytes written, or 0 when iconv refuses it.
  size_t Convert(const unsigned char* in, size_t in_size, unsigned char* out, size_t out_size) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in_ptr = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t out_left = out_size;
    if (iconv(cd_, &in_ptr, &in_size, &out_ptr, &out_left) == static_cast<size_t>(-1)) return 0;
    return out_size - out_left;
  }

 private:
  iconv_t cd_;
};

std::unique_ptr<const Cp936Tables> BuildTables() {
  auto tables = std::make_unique<Cp936Tables>();
  Iconv decoder("UTF-32LE", "GB18030");
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
      const unsigned char in[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      unsigned char out[4];
      if (decoder.Convert(in, sizeof in, out, sizeof out) != 4 || out[2] != 0 || out[3] != 0) continue;
      tables->decoded[lead << 8 | trail] = static_cast<char16_t>(out[0] | out[1] << 8);
    }
  }
  for (const PrivateUsePair& entry : kBrowserPrivateUsePairs) tables->decoded[entry.pair] = entry.character;
  // Each character is written back as the pair it was read from; the euro sign as the byte browsers
  // send for it.
  for (unsigned pair = 0; pair < tables->decoded.size(); ++pair) {
    if (tables->decoded[pair] != 0) tables->encoded[tables->decoded[pair]] = static_cast<uint16_t>(pair);
  }
  tables->encoded[kEuroSign] = kEuroByte;
  return tables;
}

const Cp936Tables& Tables() {
  static const std::unique_ptr<const Cp936Tables> tables = BuildTables();  // built once, thread-safe
  return *tables;
}

// The end of the run of ASCII bytes from pos, looked for eight bytes at a time.
size_t EndOfAscii(std::string_view text, size_t pos) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  for (uint64_t eight = 0; pos + sizeof eight <= text.size(); pos += sizeof eight) {
    std::memcpy(&eight, text.data() + pos, sizeof eight);
    if (eight & kHighBits) break;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view bytes) {
  const Cp936Tables& tables = Tables();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
    } else if (byte == kEuroByte) {
      AppendUtf8(out, kEuroSign);
      ++i;
    } else if (IsLeadByte(byte) && i + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
      // A whole pair is one character, or one replacement when it stands for nothing.
      const char16_t pair = tables.decoded[byte << 8 | static_cast<unsigned char>(bytes[i + 1])];
      AppendUtf8(out, pair != 0 ? char32_t{pair} : kReplacement);
      i += 2;
    } else {
      // A byte that starts no pair is invalid alone; the byte after it is read anew.
      AppendUtf8(out, kReplacement);
      ++i;
    }
  }
  return out;
}

std::string Utf8ToCp936(std::string_view utf8) {
  const Cp936Tables& tables = Tables();
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    // A run of ASCII (most of a page's markup) is the same in both.
    const size_t ascii_end = EndOfAscii(utf8, pos);
    if (ascii_end > pos) {
      out.append(utf8.data() + pos, ascii_end - pos);
      pos = ascii_end;
      continue;
    }
    const char32_t cp = NextCodePoint(utf8, pos);
    const uint16_t encoded = cp < 0x10000 ? tables.encoded[cp] : 0;
    if (encoded == 0) {
      out += '?';
    } else if (encoded < 0x100) {
      out += static_cast<char>(encoded);
    } else {
      out += static_cast<char>(encoded >> 8);
      out += static_cast<char>(encoded & 0xFF);
    }
  }
  return out;
}

bool IsDoubleByteCp936(char32_t code_point) {
  return code_point < 0x10000 && Tables().encoded[code_point] >= 0x100;
}

}  // namespace qv

// Code page 936 (GBK): what "GB2312" means for the server and for browsers. glibc's GBK module (CP936
// is an alias of it) is read once into two lookup tables, so conversions need no iconv descriptor
// afterwards and are safe on every thread. glibc's "GB2312" is the strict EUC-CN set, far smaller than
// what browsers send for GB2312 pages, so it is not used.
#include <iconv.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "platform/text.h"

namespace qv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Cp936Tables {
  // The bytes of each BMP character from U+0080: 0 when the code page cannot hold it, a value below
  // 0x100 for a single byte (the euro sign), otherwise lead byte * 256 + trail byte.
  std::array<uint16_t, 0x10000> encoded{};
  // The character of a single byte b (0x80 and up) at [b], of a pair at [lead * 256 + trail];
  // 0 where the bytes stand for nothing. Leads start at 0x81, so the two kinds never share a slot.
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
  Iconv encoder("GBK", "UTF-32LE");
  for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8), 0, 0};
    unsigned char out[4];
    const size_t written = encoder.Convert(in, sizeof in, out, sizeof out);
    if (written == 1) tables->encoded[cp] = out[0];
    if (written == 2) tables->encoded[cp] = static_cast<uint16_t>(out[0] << 8 | out[1]);
  }

  Iconv decoder("UTF-32LE", "GBK");
  const auto decode_into = [&](const unsigned char* in, size_t in_size, size_t slot) {
    unsigned char out[4];
    if (decoder.Convert(in, in_size, out, sizeof out) != 4 || out[2] != 0 || out[3] != 0) return;
    tables->decoded[slot] = static_cast<char16_t>(out[0] | out[1] << 8);
  };
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const unsigned char in[1] = {static_cast<unsigned char>(byte)};
    decode_into(in, 1, byte);
  }
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const unsigned char in[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      decode_into(in, 2, lead << 8 | trail);
    }
  }
  return tables;
}

const Cp936Tables& Tables() {
  static const std::unique_ptr<const Cp936Tables> tables = BuildTables();  // built once, thread-safe
  return *tables;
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
      continue;
    }
    if (i + 1 < bytes.size()) {
      const char16_t pair = tables.decoded[byte << 8 | static_cast<unsigned char>(bytes[i + 1])];
      if (pair != 0) {
        AppendUtf8(out, pair);
        i += 2;
        continue;
      }
    }
    // A byte that starts no valid pair is one character, or invalid; the next byte is read anew.
    const char16_t single = tables.decoded[byte];
    AppendUtf8(out, single != 0 ? char32_t{single} : kReplacement);
    ++i;
  }
  return out;
}

std::string Utf8ToCp936(std::string_view utf8) {
  const Cp936Tables& tables = Tables();
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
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

// MD5 as RFC 1321 defines it, and the MD5 class's text-to-bytes rule and hex form.
#include "frame/md5.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace qv {
namespace {

// The sine constants T[i] = floor(2^32 * |sin(i + 1)|) and the rotation amounts of the four passes.
constexpr std::array<uint32_t, 64> kSineConstants = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

constexpr uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void CompressBlock(std::array<uint32_t, 4>& state, const uint8_t* block) {
  std::array<uint32_t, 16> x;
  for (int i = 0; i < 16; ++i) {
    x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 |
           uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    int pass = i / 16;
    uint32_t mixed;
    int word;
    switch (pass) {
      case 0: mixed = (b & c) | (~b & d); word = i; break;
      case 1: mixed = (b & d) | (c & ~d); word = (5 * i + 1) % 16; break;
      case 2: mixed = b ^ c ^ d; word = (3 * i + 5) % 16; break;
      default: mixed = c ^ (b | ~d); word = (7 * i) % 16; break;
    }
    uint32_t rotated = RotateLeft(a + mixed + x[word] + kSineConstants[i], kShifts[4 * pass + i % 4]);
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  state[0] += a; state[1] += b; state[2] += c; state[3] += d;
}

// The 32 hex digits of the MD5 of a byte string: A, B, C, D in turn, least significant byte first.
std::string Md5Hex(std::string_view bytes) {
  // The message, the byte 0x80, zero bytes, and the bit length as a 64-bit little-endian number at
  // the end of the last block: floor((n + 8) / 64) + 1 blocks.
  std::string padded(bytes);
  padded.push_back(char(0x80));
  while (padded.size() % 64 != 56) padded.push_back('\0');
  uint64_t bit_length = uint64_t(bytes.size()) * 8;
  for (int shift = 0; shift < 64; shift += 8) padded.push_back(char(bit_length >> shift));

  std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for (size_t offset = 0; offset < padded.size(); offset += 64) {
    CompressBlock(state, reinterpret_cast<const uint8_t*>(padded.data()) + offset);
  }
  std::string digest;
  for (uint32_t word : state) {
    for (int shift = 0; shift < 32; shift += 8) digest.push_back(char(word >> shift));
  }
  return LowerHex(digest);
}

}  // namespace

Variant MD5::Digest(const Variant& sMessage) const {
  // The text's code page 936 bytes; a character the code page cannot hold is "?".
  return Variant(Md5Hex(Utf8ToCp936(sMessage.CStr())));
}

Variant MD5::MD516(const Variant& MDStr) const {
  return Variant(Digest(MDStr).Str().substr(8, 16));
}

}  // namespace qv

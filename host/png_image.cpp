// The PNG encoder: chunks with their CRC-32, a zlib stream of stored deflate blocks with its Adler-32.
#include "host/png_image.h"

#include <algorithm>
#include <array>

namespace qv::host {
namespace {

// Writes a PNG without compressing: EncodePng lays out filtered rows, StoredZlib wraps them in
// blocks of at most this size, the most a 16-bit length can hold, and PutChunk frames each part
// with its length and CRC.
constexpr size_t kMaxStoredBlock = 65535;

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // Bits are taken lowest first, so the polynomial is in its reflected form and the shift goes
      // right.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  return table;
}

uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) c = CrcTable()[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::string_view bytes) {
  uint32_t a = 1, b = 0;
  for (unsigned char byte : bytes) {
    // Reducing at every byte keeps both sums below 65521, so they cannot overflow and each fits
    // its 16-bit half of the result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  // The length counts the data alone, while the CRC below covers the type as well.
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string typed(type);
  typed.append(data);
  out += typed;
  PutBigEndian(out, Crc32(typed));
}

// The zlib stream of the data, as stored deflate blocks.
std::string StoredZlib(std::string_view data) {
  // Read as a big-endian number, the two header bytes are 30721 = 31 x 991; zlib requires a
  // multiple of 31.
  std::string out = "\x78\x01";
  size_t at = 0;
  // Runs at least once, so empty data still gets a final block.
  do {
    const size_t length = std::min(kMaxStoredBlock, data.size() - at);
    const bool last = at + length == data.size();
    out.push_back(last ? 1 : 0);
    // The length and its complement go low byte first, unlike the big-endian checksum at the end.
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(data.substr(at, length));
    at += length;
  } while (at < data.size());
  PutBigEndian(out, Adler32(data));
  return out;
}

}  // namespace

void RgbImage::Set(int x, int y, uint32_t rgb) {
  // Lets callers draw jittered shapes past the edge without writing outside pixels.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 3];
  pixel[0] = static_cast<uint8_t>(rgb >> 16);
  pixel[1] = static_cast<uint8_t>(rgb >> 8);
  pixel[2] = static_cast<uint8_t>(rgb);
}

std::string EncodePng(const RgbImage& image) {
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  // The explicit count of 5 is needed because the text holds zero bytes, which would otherwise end
  // it early.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter method, no interlace
  std::string rows;
  const size_t row_bytes = static_cast<size_t>(image.width) * 3;
  for (int y = 0; y < image.height; ++y) {
    // Each row starts with its own filter byte, so a 68-pixel row takes 1 + 204 = 205 bytes.
    rows.push_back('\0');  // filter type None
    rows.append(reinterpret_cast<const char*>(&image.pixels[y * row_bytes]), row_bytes);
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(rows));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace qv::host

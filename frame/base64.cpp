// Base64 encoding and decoding (RFC 4648 alphabet) and the Base64 class's last-message state.
#include "frame/base64.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/text.h"

namespace qv {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kPadding = 64;
constexpr uint8_t kNotInAlphabet = 255;

// One entry per byte value: the alphabet's 64 characters give 0 to 63 and "=" the padding mark, each
// of them also with its high bit set; every other byte is not in the alphabet.
constexpr std::array<uint8_t, 256> MakeDecodingTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = kNotInAlphabet;
  for (uint8_t value = 0; value < 64; ++value) {
    table[uint8_t(kAlphabet[value])] = value;
    table[uint8_t(kAlphabet[value]) | 0x80] = value;
  }
  table['='] = kPadding;
  table['=' | 0x80] = kPadding;
  return table;
}
constexpr std::array<uint8_t, 256> kDecodingTable = MakeDecodingTable();

// 4 characters for each group of 3 bytes; a last group of 2 bytes gives 3 and "=", of 1 byte 2 and "==".
std::vector<uint8_t> ToBase64(const std::vector<uint8_t>& plain) {
  std::vector<uint8_t> encoded;
  encoded.reserve((plain.size() + 2) / 3 * 4);
  for (size_t i = 0; i < plain.size(); i += 3) {
    size_t count = std::min<size_t>(3, plain.size() - i);
    uint32_t group = uint32_t(plain[i]) << 16;
    if (count > 1) group |= uint32_t(plain[i + 1]) << 8;
    if (count > 2) group |= plain[i + 2];
    for (size_t k = 0; k < 4; ++k) {
      encoded.push_back(k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
  }
  return encoded;
}

// Decodes groups of 4 characters, each on its own: the characters before the group's first "=" give
// as many whole bytes as their bits fill (4 give 3, 3 give 2, 2 give 1, 1 or none give none). The same
// holds for a short last group. Characters outside the alphabet are passed over.
std::vector<uint8_t> FromBase64(const std::vector<uint8_t>& encoded) {
  std::vector<uint8_t> plain;
  std::array<uint8_t, 4> group{};
  size_t filled = 0;
  auto flush = [&] {
    size_t data = 0;
    while (data < filled && group[data] != kPadding) ++data;
    uint32_t bits = 0;
    for (size_t k = 0; k < 4; ++k) bits = bits << 6 | (k < data ? group[k] : 0);
    for (size_t k = 0; k < data * 6 / 8; ++k) plain.push_back(uint8_t(bits >> (16 - 8 * k)));
    filled = 0;
  };
  for (uint8_t byte : encoded) {
    uint8_t value = kDecodingTable[byte];
    if (value == kNotInAlphabet) continue;
    group[filled++] = value;
    if (filled == 4) flush();
  }
  flush();
  return plain;
}

std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }
std::string TextOf(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

Variant Base64::DecodedMessage() const { return Variant(Cp936ToUtf8(TextOf(plain_))); }
Variant Base64::DecodedMessageB() const { return Variant(plain_); }
Variant Base64::EncodedMessage() const { return Variant(Cp936ToUtf8(TextOf(encoded_))); }
Variant Base64::EncodedMessageB() const { return Variant(encoded_); }

void Base64::StoreEncoding(std::vector<uint8_t> plain) {
  encoded_ = ToBase64(plain);
  plain_ = std::move(plain);
}

// Every byte of value 32 or less (blanks, line breaks, the zero high bytes of UTF-16 units) is dropped
// wherever it stands; what remains is the encoded form.
void Base64::StoreDecoding(const std::vector<uint8_t>& input) {
  encoded_.clear();
  for (uint8_t byte : input) {
    if (byte > 32) encoded_.push_back(byte);
  }
  plain_ = FromBase64(encoded_);
}

Variant Base64::EncodeB(const Variant& pBuffer) {
  const std::vector<uint8_t>& bytes = pBuffer.Bytes();
  if (bytes.empty()) return Variant(std::string());
  StoreEncoding(bytes);
  return Variant(TextOf(encoded_));
}

Variant Base64::Encode(const Variant& strMessage) {
  std::string text = strMessage.CStr();
  if (text.empty()) return Variant(std::string());
  StoreEncoding(BytesOf(Utf8ToCp936(text)));
  return Variant(TextOf(encoded_));
}

Variant Base64::DecodeB(const Variant& strMessage) {
  std::string text = strMessage.CStr();
  if (text.empty()) return Variant(std::vector<uint8_t>());
  std::vector<uint8_t> input;
  for (char16_t unit : ToUtf16(text)) {
    input.push_back(uint8_t(unit & 0xFF));
    input.push_back(uint8_t(unit >> 8));
  }
  StoreDecoding(input);
  return Variant(plain_);
}

Variant Base64::Decode(const Variant& strMessage) {
  std::string text = strMessage.CStr();
  if (text.empty()) return Variant(std::string());
  StoreDecoding(BytesOf(Utf8ToCp936(text)));
  return DecodedMessage();
}

}  // namespace qv

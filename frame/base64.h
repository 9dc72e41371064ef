// Base64: encodes bytes and texts in Base64 (RFC 4648 alphabet, "=" padding, no line breaks) and
// decodes them again, keeping the last message handled in its plain and its encoded form. Texts go
// through code page 936.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/com.h"
#include "platform/variant.h"

namespace qv {

class Base64 : public Object {
 public:
  // The last message: the plain bytes read as text, a copy of them as a byte array, and the same two
  // for the encoded bytes. All empty before the first operation.
  Variant DecodedMessage() const;
  Variant DecodedMessageB() const;
  Variant EncodedMessage() const;
  Variant EncodedMessageB() const;

  // Each operation with a non-empty input replaces both forms; an empty input returns an empty result
  // and changes nothing.
  // The Base64 text of all elements of a byte array (TypeMismatch for anything else).
  Variant EncodeB(const Variant& pBuffer);
  // The Base64 text of the text's code page 936 bytes.
  Variant Encode(const Variant& strMessage);
  // The bytes decoded from the text's UTF-16 code units, each as two bytes, low byte first.
  Variant DecodeB(const Variant& strMessage);
  // The bytes decoded from the text's code page 936 bytes, read as code page 936 text.
  Variant Decode(const Variant& strMessage);

 private:
  void StoreEncoding(std::vector<uint8_t> plain);
  void StoreDecoding(const std::vector<uint8_t>& input);

  std::vector<uint8_t> plain_;
  std::vector<uint8_t> encoded_;
};

}  // namespace qv

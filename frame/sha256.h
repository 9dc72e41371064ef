// Sha256: the SHA-256 digest of a text as 64 lowercase hex digits. The text becomes one byte per
// UTF-16 code unit, its low 8 bits (the stored password digests rest on this rule).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/com.h"
#include "platform/variant.h"

namespace qv {

class Sha256 : public Object {
 public:
  // The COM member Sha256(sMessage): the digest of the argument's text form (a number as its digits,
  // Empty as ""); Null raises InvalidUseOfNull.
  Variant Digest(const Variant& sMessage) const;
};

// The plain SHA-256 of a byte string, for keyed digests built over raw bytes.
std::array<uint8_t, 32> Sha256Bytes(std::string_view bytes);

}  // namespace qv

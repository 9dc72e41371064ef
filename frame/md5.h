// MD5: the MD5 digest of a text as 32 lowercase hex digits, and MD516, its middle 16 digits. The text
// is digested as its code page 936 bytes (one byte for an ASCII character, two for a Chinese one).
#pragma once

#include "platform/com.h"
#include "platform/variant.h"

namespace qv {

class MD5 : public Object {
 public:
  // The COM member MD5(sMessage): the digest of the argument's text form (a number as its digits,
  // Empty as ""); Null raises InvalidUseOfNull.
  Variant Digest(const Variant& sMessage) const;
  // Digits 9 to 24 (counting from 1) of Digest(MDStr): digest bytes 4 to 11.
  Variant MD516(const Variant& MDStr) const;
};

}  // namespace qv

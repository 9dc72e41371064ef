// The number arguments of the procedures, read so that no value is taken as another: a whole-number
// argument with a fraction, or one outside 32 bits, is refused rather than rounded by CLng to
// another record; an amount outside the currency range is refused rather than overflowing.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/variant.h"

namespace qv::database {

// The argument as a Long; raises PlatformError DatabaseError naming `what` when it is not a whole
// number within 32 bits.
int32_t WholeNumber(const Variant& value, std::string_view what);
// The argument as a Currency value; raises PlatformError DatabaseError naming `what` when it is not a
// number or lies outside the currency range.
Variant CurrencyAmount(const Variant& value, std::string_view what);

}  // namespace qv::database

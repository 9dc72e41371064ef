// Reading the whole-number and currency arguments of the procedures.
#include "database/procedure_numbers.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/errors.h"

namespace qv::database {

namespace {
// Always throws, so callers carry on only with an accepted value, and CurrencyAmount can end in a
// call to it without returning anything.
[[noreturn]] void Refuse(std::string_view what, std::string_view why) {
  throw PlatformError(ErrorCode::DatabaseError, std::string(what) + std::string(why));
}
}  // namespace

int32_t WholeNumber(const Variant& value, std::string_view what) {
  if (!IsNumeric(value)) Refuse(what, " is not a number");
  const double number = value.CDbl();
  // 2.5 truncates to 2 and is refused, while 3.0 passes; an infinity equals its own truncation and
  // is left to the range test.
  if (number != std::trunc(number)) Refuse(what, " is not a whole number");
  // Must precede the cast, which is undefined for a double outside int32_t; both limits are exact
  // as doubles.
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
    Refuse(what, " is out of range");
  }
  return static_cast<int32_t>(number);
}

Variant CurrencyAmount(const Variant& value, std::string_view what) {
  if (!IsNumeric(value)) Refuse(what, " is not a number");
  try {
    return Variant(value.CCur());
  } catch (const PlatformError& error) {
    // Only an overflow is reworded to name the argument; other platform errors pass through
    // unchanged.
    if (error.code() != ErrorCode::Overflow) throw;
    Refuse(what, " is out of the currency range");
  }
}

}  // namespace qv::database

// The number of a new trade document, written into the add forms: "QLT", the day in the server's
// short date form with every "-" removed, then the time of day in whole milliseconds since midnight
// (no leading zeros). Two forms built in the same millisecond carry the same number.
#pragma once
#include <cstdint>
#include <string>

#include "platform/variant.h"

namespace qv {

// The number for the day of `day` (its time is ignored) at `milliseconds_of_day` after midnight.
std::string DocumentNumber(DateValue day, int64_t milliseconds_of_day);
// The number for the server's local time now.
std::string NewDocumentNumber();

}  // namespace qv

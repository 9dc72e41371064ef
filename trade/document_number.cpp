// The document number of the trade add forms, from the server's local clock.
#include "trade/document_number.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/text.h"

namespace qv {

// Forms a number from QLT, the date without dashes and the unpadded milliseconds since local
// midnight: 2026-12-27 at 09:30:15.250 gives 34215250 and so QLT2026122734215250. That is 19
// characters, within the 20 that Prepare_Coding accepts.
std::string DocumentNumber(DateValue day, int64_t milliseconds_of_day) {
  return "QLT" + ReplaceAll(FormatShortDate(DateValue{std::floor(day.serial)}), "-", "") +
         std::to_string(milliseconds_of_day);
}

std::string NewDocumentNumber() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // localtime_r yields whole seconds, so the milliseconds come from the clock itself.
  const int64_t millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const int64_t of_day = (int64_t(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + millis;
  const DateValue day = MakeDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0});
  return DocumentNumber(day, of_day);
}

}  // namespace qv

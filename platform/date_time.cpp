// Dates: the platform's serial dates (days since 1899-12-30, the fraction being the time of day),
// the one date parser of the system, and the server locale's date and time texts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "platform/errors.h"
#include "platform/variant.h"

namespace qv {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1970-01-01 to the platform's day 0, 1899-12-30.
constexpr int64_t kUnixDayOfSerialZero = -25569;
// The platform's date range: 0100-01-01 to 9999-12-31, whatever the time of day.
constexpr double kSerialAfterFirstDay = -657435.0;
constexpr double kSerialAfterLastDay = 2958466.0;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Proleptic Gregorian calendar <-> days since 1970-01-01.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, DateParts& p) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  p.day = int(doy - (153 * mp + 2) / 5 + 1);
  p.month = int(mp < 10 ? mp + 3 : mp - 9);
  p.year = int(yoe + era * 400 + (p.month <= 2));
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Reads a run of min_digits..max_digits ASCII digits at pos.
bool ReadNumber(std::string_view s, size_t& pos, size_t min_digits, size_t max_digits, int& value) {
  size_t n = 0;
  value = 0;
  while (pos + n < s.size() && n < max_digits && s[pos + n] >= '0' && s[pos + n] <= '9') {
    value = value * 10 + (s[pos + n] - '0');
    ++n;
  }
  if (n < min_digits) return false;
  pos += n;
  // A longer run of digits is not this field.
  return pos == s.size() || s[pos] < '0' || s[pos] > '9';
}

bool ReadChar(std::string_view s, size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// "H:m" or "H:m:s", each field one or two digits.
bool ReadTime(std::string_view s, size_t& pos, DateParts& p) {
  if (!ReadNumber(s, pos, 1, 2, p.hour) || !ReadChar(s, pos, ':') ||
      !ReadNumber(s, pos, 1, 2, p.minute)) {
    return false;
  }
  if (ReadChar(s, pos, ':') && !ReadNumber(s, pos, 1, 2, p.second)) return false;
  return p.hour <= 23 && p.minute <= 59 && p.second <= 59;
}

// "yyyy-M-d" or "yyyy/M/d", the same separator twice.
bool ReadDate(std::string_view s, size_t& pos, DateParts& p) {
  if (!ReadNumber(s, pos, 4, 4, p.year) || pos >= s.size()) return false;
  const char separator = s[pos];
  if (separator != '-' && separator != '/') return false;
  ++pos;
  if (!ReadNumber(s, pos, 1, 2, p.month) || !ReadChar(s, pos, separator) ||
      !ReadNumber(s, pos, 1, 2, p.day)) {
    return false;
  }
  return p.year >= 100 && p.month >= 1 && p.month <= 12 && p.day >= 1 &&
         p.day <= DaysInMonth(p.year, p.month);
}

}  // namespace

DateValue MakeDate(const DateParts& p) {
  // Months, days and times beyond their range carry over, as the platform's DateSerial does.
  const int64_t month_index = int64_t(p.month) - 1;
  const int64_t year = p.year + FloorDiv(month_index, 12);
  const int month = int(FloorMod(month_index, 12)) + 1;
  const int64_t day = DaysFromCivil(year, month, 1) - kUnixDayOfSerialZero + (p.day - 1);
  const int64_t total = day * kSecondsPerDay + int64_t(p.hour) * 3600 + int64_t(p.minute) * 60 + p.second;
  const int64_t whole_days = FloorDiv(total, kSecondsPerDay);
  const double time = double(FloorMod(total, kSecondsPerDay)) / kSecondsPerDay;
  // Before day 0 the platform keeps the time as a positive fraction below the (negative) day.
  return DateValue{whole_days >= 0 ? whole_days + time : whole_days - time};
}

DateParts SplitDate(DateValue d) {
  if (!std::isfinite(d.serial) || d.serial <= kSerialAfterFirstDay || d.serial >= kSerialAfterLastDay) {
    throw PlatformError(ErrorCode::Overflow, "Overflow");
  }
  const double whole_days = std::trunc(d.serial);
  const double time = std::fabs(d.serial - whole_days);
  const int64_t total = int64_t(whole_days) * kSecondsPerDay + std::llround(time * kSecondsPerDay);
  DateParts p;
  CivilFromDays(FloorDiv(total, kSecondsPerDay) + kUnixDayOfSerialZero, p);
  const int64_t seconds = FloorMod(total, kSecondsPerDay);
  p.hour = int(seconds / 3600);
  p.minute = int(seconds / 60 % 60);
  p.second = int(seconds % 60);
  return p;
}

DateValue Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec});
}

std::string FormatShortDate(DateValue d) {
  const DateParts p = SplitDate(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
  return buf;
}

std::string FormatLongTime(DateValue d) {
  const DateParts p = SplitDate(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
  return buf;
}

std::string FormatGeneralDate(DateValue d) {
  const DateParts p = SplitDate(d);
  const DateParts day_zero;
  if (p.year == day_zero.year && p.month == day_zero.month && p.day == day_zero.day) {
    return FormatLongTime(d);
  }
  if (p.hour == 0 && p.minute == 0 && p.second == 0) return FormatShortDate(d);
  return FormatShortDate(d) + " " + FormatLongTime(d);
}

bool ParseDateText(std::string_view text, DateValue& out) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string_view s = text.substr(begin, end - begin);

  DateParts p;
  size_t pos = 0;
  if (ReadDate(s, pos, p)) {
    if (pos < s.size()) {
      if (!ReadChar(s, pos, ' ')) return false;
      while (ReadChar(s, pos, ' ')) {
      }
      if (!ReadTime(s, pos, p)) return false;
    }
  } else {
    // A time alone keeps the date part at day 0.
    p = DateParts{};
    pos = 0;
    if (!ReadTime(s, pos, p)) return false;
  }
  if (pos != s.size()) return false;
  out = MakeDate(p);
  return true;
}

bool IsDate(const Variant& v) {
  if (v.type() == VarType::Date) return true;
  DateValue ignored;
  return v.IsString() && ParseDateText(v.Str(), ignored);
}

}  // namespace qv

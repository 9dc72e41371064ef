// Tests of the dates: serial numbers, the date parser (what it takes and what it refuses), the server
// locale's texts and the round trip from text to date and back.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/variant.h"

namespace qv {
namespace {

// Serials count days, so one second is this fraction of 1.
constexpr double kSecond = 1.0 / 86400;

// Compares field by field, so a failure names the part that differs and the label tells which case
// it was.
void ExpectParts(const DateParts& actual, const DateParts& expected, const std::string& label) {
  EXPECT_EQ(actual.year, expected.year) << label;
  EXPECT_EQ(actual.month, expected.month) << label;
  EXPECT_EQ(actual.day, expected.day) << label;
  EXPECT_EQ(actual.hour, expected.hour) << label;
  EXPECT_EQ(actual.minute, expected.minute) << label;
  EXPECT_EQ(actual.second, expected.second) << label;
}

TEST(SerialDate, KnownSerialsAndBack) {
  struct Case { DateParts parts; double serial; };
  // Each row is checked in both directions. In -1.25 the whole part -1 gives 29 December and the
  // fraction .25 gives 06:00; taking it as plain arithmetic would give 18:00 on the 28th.
  const std::vector<Case> cases = {
      {{1899, 12, 30, 0, 0, 0}, 0},
      {{1900, 1, 1, 0, 0, 0}, 2},
      {{1900, 3, 1, 0, 0, 0}, 61},  // 1900 is no leap year
      {{2000, 1, 1, 0, 0, 0}, 36526},
      {{2024, 2, 29, 0, 0, 0}, 45351},
      {{1899, 12, 30, 12, 0, 0}, 0.5},
      {{1899, 12, 29, 6, 0, 0}, -1.25},  // before day 0 the time stays a positive fraction
      {{100, 1, 1, 0, 0, 0}, -657434},
      {{9999, 12, 31, 18, 0, 0}, 2958465.75},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.serial);
    EXPECT_DOUBLE_EQ(MakeDate(c.parts).serial, c.serial) << label;
    ExpectParts(SplitDate(DateValue{c.serial}), c.parts, label);
  }
}

TEST(SerialDate, SplitRoundsToTheNearestSecond) {
  // 86399.6 seconds round to 86400, a full day, so the carry must run through the date too: 29
  // February becomes 1 March, not 24:00:00.
  ExpectParts(SplitDate(DateValue{45351 + 86399.6 * kSecond}), {2024, 3, 1, 0, 0, 0}, "carry into next day");
  ExpectParts(SplitDate(DateValue{45351 + 59.4 * kSecond}), {2024, 2, 29, 0, 0, 59}, "round down");
  // 3723 seconds are 3600 + 2 * 60 + 3, which is 01:02:03.
  ExpectParts(SplitDate(DateValue{45351 + 3723 * kSecond}), {2024, 2, 29, 1, 2, 3}, "exact");
  // Beyond 2958465, the serial of 9999-12-31 and the last day allowed.
  EXPECT_THROW(SplitDate(DateValue{3e6}), PlatformError);
  // NaN compares false with both ends of a range, so a check that only asks whether the serial is
  // too low or too high would let it through.
  EXPECT_THROW(SplitDate(DateValue{NAN}), PlatformError);
}

TEST(DateParser, AcceptsDatesWithOptionalTimeAndTimesAlone) {
  struct Case { const char* text; DateParts parts; };
  // Month, day and hour may have one digit or two, the separator may be a hyphen or a slash, and
  // spaces may surround the text or widen the gap before the time. A time alone falls on day 0,
  // 1899-12-30.
  const std::vector<Case> cases = {
      {"2024-02-29", {2024, 2, 29, 0, 0, 0}},
      {"2024/2/9", {2024, 2, 9, 0, 0, 0}},
      {" 2024-1-5 8:05 ", {2024, 1, 5, 8, 5, 0}},
      {"2024-01-05   23:59:59", {2024, 1, 5, 23, 59, 59}},
      {"2000/12/31 0:0:7", {2000, 12, 31, 0, 0, 7}},
      {"0100-01-01", {100, 1, 1, 0, 0, 0}},
      {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
      {"12:30", {1899, 12, 30, 12, 30, 0}},
      {" 7:08:09 ", {1899, 12, 30, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    DateValue d;
    // Must stop the test on failure, because d has no parsed value to compare then.
    ASSERT_TRUE(ParseDateText(c.text, d)) << c.text;
    EXPECT_DOUBLE_EQ(d.serial, MakeDate(c.parts).serial) << c.text;
  }
}

TEST(DateParser, RefusesEverythingElse) {
  // The rows cover days the calendar lacks, parts out of range, wrong digit counts, mixed
  // separators, a gap that is not made of spaces, times without minutes, and extra text before or
  // after. The whole text must fit the form: a valid date at the start is not enough.
  const std::vector<const char*> cases = {
      "", " ", "2023-02-29", "1900-02-29", "2024-04-31", "2024-13-01", "2024-00-10", "2024-1-0",
      "24-1-1", "0099-12-31", "20240-1-1", "2024-001-1", "2024-1/1", "2024-1-1T10:00",
      "2024-1-1\t10:00", "2024-1-1 24:00", "2024-1-1 10:60", "2024-1-1 10:00:60", "2024-1-1 10",
      "2024-1-1 10:00:00 PM", "2024-1-1 10:00:00.5", "10:", "10:5:", "123:00", "10:00 2024-1-1",
      "1/2/2024", "Jan 1 2024", "2024-1-1'", "'2024-1-1", "2024-1-1' Or '1'='1", "45000", "+2024-1-1",
  };
  for (const char* text : cases) {
    // A marker value: if it is still there afterwards, a refused text has left the output alone.
    DateValue d{-1};
    EXPECT_FALSE(ParseDateText(text, d)) << text;
    EXPECT_EQ(d.serial, -1) << text;
  }
}

TEST(DateText, ServerLocaleForms) {
  struct Case { double serial; const char* general; };
  // Midnight leaves out the time and day 0 leaves out the date. Serial 0 is both, and prints the
  // time so that the text is not empty.
  const std::vector<Case> cases = {
      {45351, "2024-02-29"},
      {45351.5, "2024-02-29 12:00:00"},
      {45351 + 3723 * kSecond, "2024-02-29 01:02:03"},
      {36526 + 59 * kSecond, "2000-01-01 00:00:59"},
      {0.75, "18:00:00"},
      {0, "00:00:00"},
      {-1.25, "1899-12-29 06:00:00"},
      {-657434, "0100-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneralDate(DateValue{c.serial}), c.general) << c.serial;
  EXPECT_EQ(FormatShortDate(DateValue{45351.5}), "2024-02-29");
  EXPECT_EQ(FormatLongTime(DateValue{45351 + 3723 * kSecond}), "01:02:03");
  // Unlike the general form, the long time is printed at midnight as well.
  EXPECT_EQ(FormatLongTime(DateValue{45351}), "00:00:00");
}

TEST(DateText, GeneralTextParsesBackToTheSameSecond) {
  // 45296 seconds are 12:34:56. The other values cover a date alone, a time alone, the last second
  // of the range and a day before day 0.
  for (double serial : {45351.0, 45351 + 45296 * kSecond, 0.25 + 17 * kSecond, 2958465 + 86399 * kSecond,
                        -1.25}) {
    DateValue back;
    const std::string text = FormatGeneralDate(DateValue{serial});
    ASSERT_TRUE(ParseDateText(text, back)) << text;
    // The tolerance is in days, less than a tenth of a millisecond, so it allows for rounding in
    // the fraction but not for a lost second.
    EXPECT_NEAR(back.serial, serial, 1e-9) << text;
  }
}

TEST(DateVariant, IsDateAndCDate) {
  EXPECT_TRUE(IsDate(Variant(DateValue{45351})));
  EXPECT_TRUE(IsDate(Variant("2024-2-29 10:00")));
  EXPECT_FALSE(IsDate(Variant("2024-2-30")));
  // A number is not a date for IsDate, although CDate converts it.
  EXPECT_FALSE(IsDate(Variant(45351)));
  EXPECT_FALSE(IsDate(Variant()));
  EXPECT_FALSE(IsDate(Variant::Null()));

  EXPECT_DOUBLE_EQ(Variant("2024-02-29 12:00").CDate().serial, 45351.5);
  EXPECT_DOUBLE_EQ(Variant(45351.5).CDate().serial, 45351.5);
  // Empty converts to day 0 at midnight and raises no error.
  EXPECT_DOUBLE_EQ(Variant().CDate().serial, 0);
  EXPECT_EQ(Variant(DateValue{45351}).CStr(), "2024-02-29");
  auto error_of = [](const Variant& v) {
    try {
      v.CDate();
    } catch (const PlatformError& e) {
      return e.code();
    }
    // Differs from both codes expected below, so a conversion that wrongly succeeds fails the
    // test.
    return ErrorCode::InvalidProcedureCall;  // no error raised
  };
  EXPECT_EQ(error_of(Variant("yesterday")), ErrorCode::TypeMismatch);
  // Digits in a text are not read as a serial, although the same number as a numeric Variant
  // converts.
  EXPECT_EQ(error_of(Variant("45351")), ErrorCode::TypeMismatch);
  // A number of the right type but out of range is an overflow, not a type mismatch.
  EXPECT_EQ(error_of(Variant(3e6)), ErrorCode::Overflow);
}

TEST(DateNow, LocalTimeInWholeSeconds) {
  // Read before Now(), so the result can be later but not earlier, and two seconds of tolerance
  // cover a tick in between.
  const std::time_t before = std::time(nullptr);
  const DateValue now = Now();
  std::tm local{};
  localtime_r(&before, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  const double expected = MakeDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec}).serial;
  EXPECT_NEAR(now.serial, expected, 2 * kSecond);
  // The fraction of the day times 86400 is the seconds since midnight, which must be whole apart
  // from the rounding of a double.
  const double seconds = (now.serial - std::floor(now.serial)) * 86400;
  EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
}

}  // namespace
}  // namespace qv

// Tests of the Variant: the strict number test, conversions with their rounding and errors, the text
// of each subtype, Null and Empty, loose equality and the row array bounds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/platform/error_of.h"
#include "platform/row_array.h"
#include "platform/variant.h"

namespace qv {
namespace {

using testing::ErrorOf;

// Puts values of many subtypes through the Variant's conversions, text forms and comparison, and
// through the number functions beside it. The cases stand in tables, and failed checks are
// labelled with the value where that helps to find the row. Where a call must fail, ErrorOf turns
// the PlatformError into its code, and a call that raises nothing gives no code and so fails the
// check. The strict number test comes first because text reaches the numeric conversions and the
// comparison with numbers by the same rule.
TEST(NumberTest, AcceptsOnlyBlanksSignDigitsAndOnePoint) {
  struct Case { const char* text; bool numeric; };
  // Blanks may surround the number but not stand inside it, even after the sign, and a tab is not
  // a blank. One digit on either side of the point is enough. The last case is a digit outside
  // ASCII.
  const std::vector<Case> cases = {
      {"0", true},     {"12", true},    {".5", true},    {"5.", true},     {" -3 ", true},
      {"+7", true},    {"00012", true}, {"-0.25", true}, {"  1.5  ", true},
      {"", false},     {" ", false},    {".", false},    {"-", false},     {"1e5", false},
      {"&H10", false}, {"1,000", false}, {"$5", false},  {"(5)", false},   {"--1", false},
      {"1.2.3", false}, {"5-", false},  {"\t5", false},  {"5\t", false},   {"- 5", false},
      {"1 2", false},  {"12a", false},  {"'1'", false},  {"1;", false},    {"\xEF\xBC\x91", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
  }
}

TEST(NumberTest, WholeNumberWithin32BitsOrNothing) {
  struct Case { std::string text; std::optional<int32_t> value; };
  // The value decides, not the way it is written: 3.0 is whole and gives 3, while 2.5 gives
  // nothing. Length does not decide either: 400 zeros before 42 still give 42, while 401 nines
  // give nothing.
  const std::vector<Case> cases = {
      {"7", 7},         {" -12 ", -12},   {"+3", 3},        {"3.0", 3},         {"3.", 3},
      {"0", 0},         {"-0", 0},        {".0", 0},        {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},         {std::string(400, '0') + "42", 42},
      {"2.5", std::nullopt},              {"0.0000001", std::nullopt},      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},      {"1000000000000000", std::nullopt},
      {"9" + std::string(400, '9'), std::nullopt},                          {"1e5", std::nullopt},
      {"0x10", std::nullopt},             {"", std::nullopt},               {"abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeNumber32(c.text), c.value) << '"' << c.text << '"';
}

// Being convertible is not enough to be numeric: Empty converts to 0 and a date equals its day
// number, yet both are refused here. Text is judged by its content.
TEST(NumberTest, IsNumericBySubtype) {
  EXPECT_TRUE(IsNumeric(Variant(true)));
  EXPECT_TRUE(IsNumeric(Variant(int16_t(3))));
  EXPECT_TRUE(IsNumeric(Variant(7)));
  EXPECT_TRUE(IsNumeric(Variant(1.5)));
  EXPECT_TRUE(IsNumeric(Variant(CurrencyValue{15000})));
  EXPECT_TRUE(IsNumeric(Variant(" 42 ")));
  EXPECT_FALSE(IsNumeric(Variant("4 2")));
  EXPECT_FALSE(IsNumeric(Variant()));
  EXPECT_FALSE(IsNumeric(Variant::Null()));
  EXPECT_FALSE(IsNumeric(Variant(DateValue{45000})));
  EXPECT_FALSE(IsNumeric(Variant(std::vector<uint8_t>{'1'})));
}

TEST(Conversion, IntegersRoundHalvesToEvenAndOverflow) {
  // An empty optional stands for an Overflow error, so one row can fit a Long and still be too
  // large for an Integer.
  struct Case { Variant value; std::optional<int32_t> lng; std::optional<int16_t> integer; };
  // The range is checked after rounding. 32767.5 goes to the even 32768, which fits a Long but not
  // an Integer, while -32768.5 goes to the even -32768 and fits both.
  const std::vector<Case> cases = {
      {2.5, 2, 2},           {3.5, 4, 4},           {-2.5, -2, -2},     {-3.5, -4, -4},
      {2.4999, 2, 2},        {2.5001, 3, 3},        {0.5, 0, 0},        {"2.5", 2, 2},
      {" 7 ", 7, 7},         {true, -1, -1},        {Variant(), 0, 0},  {CurrencyValue{25000}, 2, 2},
      {32767.0, 32767, 32767}, {32767.5, 32768, std::nullopt}, {-32768.5, -32768, -32768},
      {-32769.0, -32769, std::nullopt},
      {2147483647.0, 2147483647, std::nullopt},   {2147483647.5, std::nullopt, std::nullopt},
      {-2147483648.5, INT32_MIN, std::nullopt},   {-2147483649.0, std::nullopt, std::nullopt},
      {"99999999999", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string label = c.value.Text();
    if (c.lng) {
      EXPECT_EQ(c.value.CLng(), *c.lng) << label;
    } else {
      EXPECT_EQ(ErrorOf([&] { c.value.CLng(); }), ErrorCode::Overflow) << label;
    }
    if (c.integer) {
      EXPECT_EQ(c.value.CInt(), *c.integer) << label;
    } else {
      EXPECT_EQ(ErrorOf([&] { c.value.CInt(); }), ErrorCode::Overflow) << label;
    }
  }
}

TEST(Conversion, TextBecomesANumberOnlyThroughTheStrictTest) {
  EXPECT_DOUBLE_EQ(Variant(" -3 ").CDbl(), -3);
  EXPECT_DOUBLE_EQ(Variant(".5").CDbl(), 0.5);
  EXPECT_DOUBLE_EQ(Variant("+12.25").CDbl(), 12.25);
  // The empty text raises a type mismatch, unlike Empty, which converts to 0.
  for (const char* text : {"", "1e5", "&H10", "1,000", "abc"}) {
    EXPECT_EQ(ErrorOf([&] { Variant(text).CDbl(); }), ErrorCode::TypeMismatch) << text;
    EXPECT_EQ(ErrorOf([&] { Variant(text).CLng(); }), ErrorCode::TypeMismatch) << text;
  }
}

// scaled holds the amount times 10,000, so 12.5 is 125000. 0.00025 scales to 2.5 and goes to the
// even 2; 0.00035 scales to 3.5 and goes to 4. True counts as -1.
TEST(Conversion, CurrencyIsScaledAndRoundsHalvesToEven) {
  EXPECT_EQ(Variant("12.5").CCur().scaled, 125000);
  EXPECT_EQ(Variant(0.00025).CCur().scaled, 2);
  EXPECT_EQ(Variant(0.00035).CCur().scaled, 4);
  EXPECT_EQ(Variant(-3).CCur().scaled, -30000);
  EXPECT_EQ(Variant(true).CCur().scaled, -10000);
  // Scaled, this would be 1e19, above the largest signed 64-bit number of about 9.2e18.
  EXPECT_EQ(ErrorOf([] { Variant(1e15).CCur(); }), ErrorCode::Overflow);
}

TEST(Conversion, BooleanFromWordsNumbersAndText) {
  struct Case { Variant value; bool result; };
  // Text passes as True or False in any letter case, or as a number, where all but zero is true.
  // CurrencyValue{1} is 0.0001 and still true, so the amount must not be rounded to a whole number
  // first.
  const std::vector<Case> cases = {
      {"True", true}, {"true", true}, {"FALSE", false}, {"fAlSe", false}, {"0", false},
      {" 2 ", true},  {0.0, false},   {-1, true},       {Variant(), false}, {CurrencyValue{1}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.CBool(), c.result) << c.value.Text();
  EXPECT_EQ(ErrorOf([] { Variant("yes").CBool(); }), ErrorCode::TypeMismatch);
}

TEST(Text, EachSubtypeAsThePlatformWritesIt) {
  struct Case { Variant value; const char* text; };
  // CurrencyValue{-5} is -0.0005: the sign has to be kept although the whole part is 0, and
  // trailing zeros are dropped. In the date the whole part counts days and the fraction is the
  // time, so .5 is noon.
  const std::vector<Case> cases = {
      {Variant(), ""},
      {true, "True"},
      {false, "False"},
      {int16_t(-12), "-12"},
      {123456, "123456"},
      {12.0, "12"},
      {1.5, "1.5"},
      {CurrencyValue{123450}, "12.345"},
      {CurrencyValue{-5}, "-0.0005"},
      {CurrencyValue{70000}, "7"},
      {DateValue{45351.5}, "2024-02-29 12:00:00"},
      {"文本", "文本"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.CStr(), c.text);
}

// Plain form is used from 0.0001 up to just below 1e15, and exponent form, with at least two
// exponent digits, outside that. Rounding to 15 digits hides the binary error of 0.1 + 0.2.
// Negative zero loses its sign.
TEST(Text, NumbersHaveFifteenSignificantDigitsAndNoTrailingZeros) {
  struct Case { double value; const char* text; };
  const std::vector<Case> cases = {
      {0.0, "0"},
      {-0.0, "0"},
      {12, "12"},
      {-7, "-7"},
      {1.5, "1.5"},
      {0.1, "0.1"},
      {0.75, "0.75"},
      {1023.999, "1023.999"},
      {0.1 + 0.2, "0.3"},
      {1234567.125, "1234567.125"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100000, "100000"},
      {999999999999999, "999999999999999"},
      {0.0001, "0.0001"},
      {-0.00015, "-0.00015"},
      {1e15, "1E+15"},
      {1.5e20, "1.5E+20"},
      {0.00001, "1E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
}

// What is joined into SQL is never in exponent form, which SQL would read as another number or refuse;
// CStr keeps the platform's form.
TEST(Text, DoublesJoinInPlainDecimals) {
  struct Case { double value; const char* text; };
  // Within the range where CStr writes plain decimals, both forms agree, as 2.0 / 3 shows. From
  // 1e15 up, Text writes out the whole number, so 1000000000000001 keeps its sixteenth digit.
  const std::vector<Case> cases = {
      {1e15, "1000000000000000"},
      {1000000000000001.0, "1000000000000001"},  // every digit, not 15 of them
      {-1.5e20, "-150000000000000000000"},
      {1e-7, "0.0000001"},
      {-1.25e-5, "-0.0000125"},
      {1.0 / 3 / 100000, "0.00000333333333333333"},
      {0.0001, "0.0001"},
      {2.0 / 3, "0.666666666666667"},
      {999999999999999, "999999999999999"},
      {-0.0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Variant(c.value).Text(), c.text) << c.text;
  EXPECT_EQ(Variant(1e15).CStr(), "1E+15");
  EXPECT_EQ(Variant(1e-7).CStr(), "1E-07");
}

TEST(NullAndEmpty, NullRaisesInConversionsButJoinsAsEmptyText) {
  const Variant null = Variant::Null();
  const std::vector<std::function<void()>> conversions = {
      [&] { null.CStr(); }, [&] { null.CDbl(); },  [&] { null.CLng(); },  [&] { null.CInt(); },
      [&] { null.CBool(); }, [&] { null.CDate(); }, [&] { null.CCur(); },
  };
  for (const auto& convert : conversions) EXPECT_EQ(ErrorOf(convert), ErrorCode::InvalidUseOfNull);
  EXPECT_EQ(null.Text(), "");
  // Null equals nothing, not even itself, so Equals cannot be used to find it. It is not blank
  // either, although its text is empty.
  EXPECT_FALSE(null.Equals(null));
  EXPECT_FALSE(null.Equals(Variant()));
  EXPECT_FALSE(null.Equals(""));
  EXPECT_FALSE(null.IsBlank());
}

TEST(NullAndEmpty, EmptyIsTheEmptyTextAndZero) {
  const Variant empty;
  EXPECT_EQ(empty.CStr(), "");
  EXPECT_EQ(empty.CDbl(), 0);
  EXPECT_FALSE(empty.CBool());
  // Blank means Empty or a text of no characters. A single space and the number 0 are not blank,
  // even though Empty equals 0.
  EXPECT_TRUE(empty.IsBlank());
  EXPECT_TRUE(Variant("").IsBlank());
  EXPECT_FALSE(Variant(" ").IsBlank());
  EXPECT_FALSE(Variant(0).IsBlank());
  // A shared pointer to no row array is Empty: a query without rows.
  EXPECT_TRUE(Variant(std::shared_ptr<const RowArray>()).IsEmpty());
}

// Empty acts as "" beside a text and as 0 beside a number, so it equals both of those but not the
// text "0". A text beside a number goes through the strict test, and one that fails it, such as
// "1e0", is unequal and raises no error. Two texts are compared as they are written, so "2" and
// "2.0" differ. Two byte arrays are unequal even with the same content.
TEST(Equality, LooseCompareOfTheScriptingEquals) {
  struct Case { Variant a; Variant b; bool equal; };
  const std::vector<Case> cases = {
      {Variant(), "", true},
      {Variant(), 0, true},
      {Variant(), Variant(), true},
      {Variant(), " ", false},
      {Variant(), "0", false},
      {Variant(), false, true},
      {"2", 2, true},
      {" 2.0 ", 2.0, true},
      {"00", 0, true},
      {"2a", 2, false},
      {"1e0", 1, false},
      {int16_t(5), 5.0, true},
      {CurrencyValue{15000}, 1.5, true},
      {CurrencyValue{15000}, CurrencyValue{15000}, true},
      {true, -1, true},
      {"abc", "abc", true},
      {"abc", "ABC", false},
      {"2", "2.0", false},
      {DateValue{2}, 2, true},
      {std::vector<uint8_t>{1}, std::vector<uint8_t>{1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.a.Text() << " = " << c.b.Text();
    // The order of the operands must not matter, so each pair is also asked the other way round.
    EXPECT_EQ(c.b.Equals(c.a), c.equal) << c.b.Text() << " = " << c.a.Text();
  }
}

TEST(NonScalars, HaveNoTextAndCheckTheirAccessors) {
  auto rows = std::make_shared<RowArray>(2, 1);
  // An ObjectRef without an object still makes an object value, namely Nothing, whereas a null row
  // array pointer makes Empty.
  const std::vector<Variant> values = {Variant(std::shared_ptr<const RowArray>(rows)),
                                       Variant(ObjectRef()), Variant(std::vector<uint8_t>{65})};
  for (const auto& v : values) {
    EXPECT_EQ(ErrorOf([&] { v.CStr(); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { v.CDbl(); }), ErrorCode::TypeMismatch);
  }
  // The addresses are compared: Rows must give the very array that was put in, not a copy.
  EXPECT_EQ(&values[0].Rows(), rows.get());
  EXPECT_TRUE(values[1].IsObject());
  EXPECT_TRUE(values[1].IsNothing());
  EXPECT_EQ(values[1].Obj(), nullptr);
  EXPECT_EQ(values[2].Bytes(), std::vector<uint8_t>{65});

  const Variant text("x");
  // An accessor converts nothing. On a value of another subtype it raises a type mismatch, as Str
  // does below for the number 5, which CStr would turn into text.
  EXPECT_EQ(ErrorOf([&] { text.Rows(); }), ErrorCode::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { text.Obj(); }), ErrorCode::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { text.Bytes(); }), ErrorCode::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { Variant(5).Str(); }), ErrorCode::TypeMismatch);
}

TEST(RowArrayIndex, CellsAreFieldThenRowAndBoundsAreChecked) {
  // The constructor takes counts, fields first and then rows, while At takes indexes from 0 in the
  // same order. UBound gives the last index, so 3 fields and 2 rows give 2 and 1.
  RowArray rows(3, 2);
  rows.At(2, 0) = "last field, first row";
  rows.At(0, 1) = 7;
  EXPECT_EQ(rows.At(2, 0).Str(), "last field, first row");
  EXPECT_EQ(rows.At(0, 1).CLng(), 7);
  // A cell that was never written is Empty, not Null.
  EXPECT_TRUE(rows.At(1, 1).IsEmpty());
  EXPECT_EQ(rows.UBoundField(), 2);
  EXPECT_EQ(rows.UBoundRow(), 1);
  // Each pair breaks one bound and keeps the other index valid, so the upper and lower checks of
  // field and row are each tested alone.
  for (auto [field, row] : std::vector<std::pair<int, int>>{{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
    EXPECT_EQ(ErrorOf([&] { rows.At(field, row); }), ErrorCode::InvalidProcedureCall)
        << field << "," << row;
  }
}

}  // namespace
}  // namespace qv

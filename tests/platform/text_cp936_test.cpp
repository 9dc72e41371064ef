// Tests of code page 936: conversion both ways and the double-byte test used for display widths.
#include <gtest/gtest.h>

#include "platform/text.h"

namespace qv {
namespace {

TEST(Cp936, ChineseTextRoundTrips) {
  const std::string text = "维修单 No.7：空调（Ａ型）€5";
  const std::string bytes = Utf8ToCp936(text);
  EXPECT_EQ(Cp936ToUtf8(bytes), text);
  EXPECT_EQ(Utf8ToCp936("中a"), "\xD6\xD0" "a");
  EXPECT_EQ(Utf8ToCp936("€"), "\x80");
  EXPECT_EQ(Cp936ToUtf8("\xB9\xFA\xBC\xD2"), "国家");
  // Characters beyond GB2312 that browsers send in GBK for GB2312 pages.
  EXPECT_EQ(Cp936ToUtf8(Utf8ToCp936("镕喆")), "镕喆");
  EXPECT_EQ(Utf8ToCp936("镕").size(), 2u);
}

// Runs of ASCII are copied eight bytes at a time: a character just before, inside or after a group
// of eight, and runs shorter than one, are written the same.
TEST(Cp936, ACharacterAnywhereInARunOfAsciiIsWritten) {
  for (size_t before = 0; before <= 17; ++before) {
    for (size_t after : {0, 1, 7, 8, 9}) {
      const std::string ascii_before(before, 'a'), ascii_after(after, 'b');
      EXPECT_EQ(Utf8ToCp936(ascii_before + "中" + ascii_after + "ǹ\x7F"),
                ascii_before + "\xD6\xD0" + ascii_after + "\xA8\xBF\x7F")
          << before << " before, " << after << " after";
    }
  }
}

// Browsers send the characters of a GB2312 page's form as the pairs of the two-byte range (lead
// 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE). Every pair reads as one character, is written back as
// the same bytes and leaves the byte after it alone; only the euro sign goes back as 0x80, the byte
// browsers send for it.
TEST(Cp936, EveryTwoByteCodeReadsAsOneCharacterAndIsWrittenBack) {
  size_t pairs = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      ++pairs;
      const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string text = Cp936ToUtf8(pair);
      const std::u32string chars = ToCodePoints(text);
      const auto where = ::testing::Message() << std::hex << lead << trail;
      ASSERT_EQ(chars.size(), 1u) << where;
      EXPECT_NE(chars[0], U'\uFFFD') << where;
      EXPECT_EQ(Utf8ToCp936(text), chars[0] == U'€' ? "\x80" : pair) << where;
      EXPECT_EQ(IsDoubleByteCp936(chars[0]), chars[0] != U'€') << where;
      EXPECT_EQ(Cp936ToUtf8(pair + "r"), text + "r") << where;
    }
  }
  EXPECT_EQ(pairs, 23940u);
}

TEST(Cp936, CodesBeyondGbkReadAsBrowsersShowThem) {
  struct Case { std::string bytes; std::string text; };
  const std::vector<Case> cases = {
      {"ab\xA8\xBF" "r", "abǹr"},
      {"\xA8\xBC", "ḿ"},
      {"\xA6\xD9", "\uFE10"},  // vertical comma
      {"\xA9\x8A", "⿰"},       // ideographic description character
      {"\xFE\x50", "⺁"},       // CJK radical
      {"\xFE\x56", "㑇"},       // Ext-A ideograph
      {"\xAA\xA1", "\uE000"},  // first user-defined code
      {"\xFE\x51", "\uE816"},  // private use, as browsers read it
      {"\xA2\xE3", "€"},
      {"\x80", "€"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp936ToUtf8(c.bytes), c.text) << c.text;
}

TEST(Cp936, EncodingWritesQuestionMarkForWhatItCannotHold) {
  EXPECT_EQ(Utf8ToCp936("a\xF0\x9F\x98\x80" "b"), "a?b");  // emoji
  EXPECT_EQ(Utf8ToCp936("한"), "?");
  EXPECT_EQ(Utf8ToCp936("x\xFFy"), "x?y");  // invalid UTF-8
  EXPECT_EQ(Utf8ToCp936(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp936, DecodingReplacesInvalidBytes) {
  struct Case { std::string bytes; std::string expected; };
  const std::vector<Case> cases = {
      {"\xD6", "\uFFFD"},                // lead byte at the end
      {"\xD6\xD0\xD6", "中\uFFFD"},
      {"\xFF" "a", "\uFFFD" "a"},       // no such byte
      {"\x81\x20" "b", "\uFFFD b"},      // lead byte before a blank: the blank stays
      {"\xA1\xFF\xD6\xD0", "\uFFFD\uFFFD中"},
      {"\x81\x7F" "a", "\uFFFD\x7F" "a"},  // 0x7F is no trail byte
      {"\x81\x30\x81\x30" "a", "\uFFFD" "0\uFFFD" "0a"},  // a four-byte sequence is not read
  };
  for (const auto& c : cases) EXPECT_EQ(Cp936ToUtf8(c.bytes), c.expected);
}

TEST(Cp936, DoubleByteTest) {
  struct Case { char32_t cp; bool double_byte; };
  const std::vector<Case> cases = {
      {U'a', false}, {U' ', false}, {0, false},
      {U'中', true}, {U'Ａ', true}, {U'，', true}, {U'é', true},
      {U'€', false},           // one byte, 0x80
      {U'\U0001F600', false},  // emoji: cannot be held, becomes "?"
      {U'한', false},
      {0xD800, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDoubleByteCp936(c.cp), c.double_byte) << std::hex << static_cast<uint32_t>(c.cp);
  }
}

}  // namespace
}  // namespace qv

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

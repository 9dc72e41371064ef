// Tests of the UTF-8 and UTF-16 helpers and the platform string functions (Trim, case, Replace, Split).
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text.h"

namespace qv {
namespace {

// Compares what the text helpers return with literals written out in the tests. Strings hold
// UTF-8, while the counting functions measure in UTF-16 units, so the emoji is four bytes, one
// code point and two units. These two constants are all that the tests share.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
const std::string kChina = "中国";

TEST(Utf, RoundTripsThroughCodePointsAndUtf16) {
  const std::string text = "a" + kChina + kEmoji + "é";
  EXPECT_EQ(ToCodePoints(text), (std::u32string{U'a', U'中', U'国', U'\U0001F600', U'é'}));
  EXPECT_EQ(FromCodePoints(ToCodePoints(text)), text);
  EXPECT_EQ(ToUtf16(text), (std::u16string{u'a', u'中', u'国', 0xD83D, 0xDE00, u'é'}));
  EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
}

// A sequence cut short gives one replacement for all its bytes, while bytes that can form no valid
// sequence give one each: two for the overlong form, three for the surrogate, four past the last
// code point.
TEST(Utf, InvalidInputBecomesReplacementCharacters) {
  struct Case { std::string input; std::u32string expected; };
  const std::vector<Case> cases = {
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong form of "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xE4\xB8", U"\uFFFD"},                  // truncated 3-byte sequence: one replacement
      {"\xE4\xB8" "a", U"\uFFFDa"},
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(ToCodePoints(c.input), c.expected) << c.input;
  EXPECT_EQ(FromUtf16(std::u16string{u'x', 0xD83D}), "x\uFFFD");  // lone high surrogate
  // 0x110000 is one above the highest code point.
  EXPECT_EQ(FromCodePoints(U"\x110000"), "\uFFFD");
}

TEST(Utf16Counting, CountsSurrogatePairAsTwoUnits) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("ab" + kChina), 4u);
  EXPECT_EQ(Utf16Length(kChina + kEmoji), 4u);
}

TEST(Utf16Counting, LeftAndMidCountCodeUnits) {
  const std::string text = "a" + kEmoji + kChina;  // units: a, high, low, 中, 国
  EXPECT_EQ(Utf16Left(text, 3), "a" + kEmoji);
  EXPECT_EQ(Utf16Left(text, 2), "a\uFFFD");  // half a pair
  EXPECT_EQ(Utf16Left(text, 99), text);
  // Positions in Utf16Mid start at 1, so 中 is at 4. A start beyond the text gives an empty string
  // and a length beyond its end is cut, but a start of 0 raises.
  EXPECT_EQ(Utf16Left(text, 0), "");
  EXPECT_EQ(Utf16Mid(text, 4), kChina);
  EXPECT_EQ(Utf16Mid(text, 4, 1), "中");
  EXPECT_EQ(Utf16Mid(text, 1, 1), "a");
  EXPECT_EQ(Utf16Mid(text, 5, 99), "国");
  EXPECT_EQ(Utf16Mid(text, 6), "");
  EXPECT_EQ(Utf16Mid(text, 60, 2), "");
  EXPECT_THROW(Utf16Mid(text, 0), PlatformError);
}

TEST(StringFunctions, TrimRemovesBlanksOnly) {
  // A tab is not a blank, so trimming from the right stops at it.
  EXPECT_EQ(Trim("  a b \t "), "a b \t");
  EXPECT_EQ(LTrim("  \xE3\x80\x80x "), "\xE3\x80\x80x ");  // the ideographic space stays
  EXPECT_EQ(RTrim(" x  "), " x");
  EXPECT_EQ(Trim("   "), "");
}

TEST(StringFunctions, CaseMapsLettersAndKeepsEverythingElse) {
  EXPECT_EQ(LCase("AbC-Ä-ΣΩ-ДЁ-中文"), "abc-ä-σω-дё-中文");
  // Both small forms of sigma map to the one capital, so lowering the result would not restore the
  // text.
  EXPECT_EQ(UCase("abc-ä-σως-дё-中文"), "ABC-Ä-ΣΩΣ-ДЁ-中文");
  // These two signs lie 0x20 apart among the Latin letters, just as letter pairs do, yet are no
  // letters.
  EXPECT_EQ(UCase("×÷"), "×÷");
  EXPECT_EQ(LCase("A\xFF" "B"), "a\xFF" "b");  // invalid bytes pass unchanged
}

TEST(StringFunctions, EqualsNoCaseIgnoresAsciiCaseOnly) {
  EXPECT_TRUE(EqualsNoCase("Action", "aCTION"));
  EXPECT_FALSE(EqualsNoCase("Action", "Actions"));
  EXPECT_FALSE(EqualsNoCase("Ä", "ä"));
}

TEST(StringFunctions, ReplaceAllReplacesEveryOccurrence) {
  EXPECT_EQ(ReplaceAll("a''b'", "'", "''"), "a''''b''");
  // Matches are taken from the left without overlap: the first two letters become b and the third
  // stays.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("Aa", "a", "x"), "Ax");  // binary compare
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(StringFunctions, SplitKeepsEmptyPieces) {
  using Pieces = std::vector<std::string>;
  // An empty text gives no pieces at all, not one empty piece.
  EXPECT_EQ(Split("", "|"), Pieces{});
  EXPECT_EQ(Split("a", "|"), Pieces{"a"});
  EXPECT_EQ(Split("|a||b|", "|"), (Pieces{"", "a", "", "b", ""}));
  EXPECT_EQ(Split("1##家电##0", "##"), (Pieces{"1", "家电", "0"}));
  // An empty separator splits nothing, so the whole text is the only piece.
  EXPECT_EQ(Split("ab", ""), Pieces{"ab"});
}

}  // namespace
}  // namespace qv

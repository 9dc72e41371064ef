// Text checks and encodings: display widths in code page 936, refused characters, address forms,
// SQL quoting and the HTML encoding of remarks.
#include <gtest/gtest.h>

#include "frame/fun.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::FakeRequest;

// Tables of short texts go through the checks and converters of Fun, with rows chosen where two
// rules differ or a boundary lies. Most functions here only return a result, but IsUrl and
// HTMLEncode also write into the variable they are given, so their tests look at both. RequestForm
// relies on the same rules for its named checks, so a changed answer here can change which forms
// are accepted.
TEST(StrLen, CountsDoubleByteCharactersTwiceOnTheTrimmedText) {
  FakeRequest fake;
  Fun fun;
  // Each width is the number of bytes in code page 936 after trimming: two Chinese characters and
  // two letters give 2 + 2 + 1 + 1 = 6.
  const std::vector<std::pair<Variant, int>> cases = {
      {Variant("青岚ab"), 6}, {Variant(" "), 0}, {Variant(""), 0}, {Variant::Null(), 0},
      {Variant("  青岚"), 4},   // leading blanks hide nothing
      {Variant("ＡＢ"), 4},     // full-width letters are double-byte
      {Variant("é"), 2},       // code page 936 holds it in two bytes
      {Variant("€"), 1},       // not in code page 936: one "?"
      {Variant(std::string(60, 'a')), 60},
  };
  for (const auto& [value, width] : cases) EXPECT_EQ(fun.StrLen(value).CLng(), width) << value.Text();
}

TEST(CharacterChecks, BadWordBadNameAndLetterNumber) {
  FakeRequest fake;
  Fun fun;
  struct Case { std::string text; bool bad_word, bad_name, letter_number; };
  // The two refused sets differ: a hyphen fails BadWord but passes BadName, and # does the
  // reverse. Empty text counts as letters and digits, while the full-width letter does not.
  const std::vector<Case> cases = {
      {"a-b", true, false, false}, {"a#b", false, true, false}, {"a b", false, true, false},
      {"", false, false, true},    {"abc123", false, false, true}, {"ab_1", false, false, false},
      {"ｂ", false, false, false},  {"a|b", false, true, false},    {"a\\b", true, false, false},
      {"客户", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fun.BadWord(c.text).CBool(), c.bad_word) << c.text;
    EXPECT_EQ(fun.BadName(c.text).CBool(), c.bad_name) << c.text;
    EXPECT_EQ(fun.LetterNumber(c.text).CBool(), c.letter_number) << c.text;
  }
}

TEST(IsValidEmail, AcceptsOnlyTheSimpleAddressForm) {
  FakeRequest fake;
  Fun fun;
  // Endings of two and three letters pass in either case, but the four letters of info do not.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"kefu@example.cn", true}, {"Ke.Fu@Example.COM", true}, {"a@b@c.cn", false},
      {"a@examplecn", false},    {"a@example.info", false},   {"a..b@example.cn", false},
      {".a@example.cn", false},  {"a@example.cn.", false},    {"@example.cn", false},
      {"a b@example.cn", false}, {"", false},
  };
  for (const auto& [address, valid] : cases) EXPECT_EQ(fun.IsValidEmail(address).CBool(), valid) << address;
}

TEST(IsUrl, TestsTheFormAndLeavesTheAddressWithoutItsSchemeInTheVariable) {
  FakeRequest fake;
  Fun fun;
  struct Case { std::string input; bool valid; std::string left_in_variable; };
  // The scheme is removed and the text lowered even when the address is then refused, as with the
  // port. The trailing dot is refused earlier, so that variable keeps its scheme.
  const std::vector<Case> cases = {
      {"www.example.cn", false, "www.example.cn"},
      {"HTTP://WWW.Example.CN", true, "www.example.cn"},
      {"http://localhost", false, "localhost"},
      {"http://www.example.cn:8080", false, "www.example.cn:8080"},
      {"http://www.example.cn.", false, "http://www.example.cn."},
      {"http://a.b/c?d=1&e=%20", true, "a.b/c?d=1&e=%20"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    // A named Variant is needed because IsUrl writes the shortened address back into it.
    Variant url(c.input);
    EXPECT_EQ(fun.IsUrl(url).CBool(), c.valid) << c.input;
    EXPECT_EQ(url.Text(), c.left_in_variable) << c.input;
  }
}

TEST(SQLIn, DoublesApostrophesOnly) {
  FakeRequest fake;
  Fun fun;
  EXPECT_EQ(fun.SQLIn("Tom's").Text(), "Tom''s");
  EXPECT_EQ(fun.SQLIn("客户\"x").Text(), "客户\"x");
  EXPECT_EQ(fun.SQLIn("").Text(), "");
}

TEST(HTMLEncode, EncodesInOrderAndWritesBackIntoTheVariable) {
  FakeRequest fake;
  Fun fun;
  // The ampersand has to be encoded first, or the one in &lt; would be encoded again. A pair of
  // line feeds becomes a paragraph before single ones become <br>, and the carriage return is
  // dropped.
  Variant remark("a<\nb & \"c\"\td'e\r\n\nf");
  EXPECT_EQ(fun.HTMLEncode(remark).Text(),
            "a&lt;<br>b&nbsp;&amp;&nbsp;&quot;c&quot;&nbsp;d&#39;e<P></P>f");
  EXPECT_EQ(remark.Text(), "a&lt;<br>b&nbsp;&amp;&nbsp;&quot;c&quot;&nbsp;d&#39;e<P></P>f");
  Variant null = Variant::Null();
  // Null gives an Empty result and leaves the variable Null.
  EXPECT_TRUE(fun.HTMLEncode(null).IsEmpty());
  EXPECT_TRUE(null.IsNull());
}

TEST(HTMLDecode, RoundTripsButTabsComeBackAsBlanksAndCarriageReturnsAreLost) {
  FakeRequest fake;
  Fun fun;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"两个  空格 & <b>\"'\n\n\n", "两个  空格 & <b>\"'\n\n\n"},
      {"a\tb", "a b"},
      {"a\r\nb", "a\nb"},
  };
  for (const auto& [text, back] : cases) {
    Variant value(text);
    // The result is ignored on purpose: the encoded text is taken from the variable.
    fun.HTMLEncode(value);
    EXPECT_EQ(fun.HTMLDecode(value).Text(), back);
  }
  // &amp; is undone before &lt;, so a single call goes through &lt; to the bare sign.
  EXPECT_EQ(fun.HTMLDecode("&amp;lt;").Text(), "<");
}

TEST(Bytes2bstr, DecodesCodePage936Pairs) {
  FakeRequest fake;
  Fun fun;
  EXPECT_EQ(fun.bytes2bstr(Variant(std::vector<uint8_t>{0xC7, 0xE0, 'A'})).Text(), "青A");
  // 0xC7 opens a two-byte character, and with no second byte after it the conversion raises an
  // error instead of dropping it.
  EXPECT_THROW(fun.bytes2bstr(Variant(std::vector<uint8_t>{'A', 0xC7})), PlatformError);
}

}  // namespace
}  // namespace qv

// Tests of the page escapers: HTML, JavaScript string literals, URL query values and URL decoding.
#include <gtest/gtest.h>

#include "platform/text.h"

namespace qv {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

TEST(Escape, Html) {
  const std::vector<Case> cases = {
      {"甲公司 A-1", "甲公司 A-1"},
      {"<a href=\"x\">Tom's & Co</a>", "&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; Co&lt;/a&gt;"},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.input), c.expected);
}

TEST(Escape, JavaScriptString) {
  const std::vector<Case> cases = {
      {"甲公司 a/b <b>", "甲公司 a/b <b>"},
      {"a\\b'c\"d", "a\\\\b\\'c\\\"d"},
      {"l1\r\nl2", "l1\\r\\nl2"},
      {"x\xE2\x80\xA8y\xE2\x80\xA9z", "x\\u2028y\\u2029z"},
      {"\xE2\x80\xA2", "\xE2\x80\xA2"},  // a bullet shares the first two bytes and stays
      {"</script><//", "<\\/script><\\//"},
      {"a<!--b<SCRIPT>c<Script", "a\\x3C!--b\\x3CSCRIPT>c\\x3CScript"},
      {"<!- <scrip <!--", "<!- <scrip \\x3C!--"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsStringEscape(c.input), c.expected);
    std::string appended = "kept ";  // the appending form leaves what was there
    AppendJsStringEscaped(appended, c.input);
    EXPECT_EQ(appended, "kept " + c.expected);
  }
}

// An alert message's fragment: CueBox escapes the quotes over the whole message.
TEST(Escape, JavaScriptStringLeavingQuotes) {
  const std::vector<Case> cases = {
      {"张三", "张三"},
      {"a'b\"c", "a'b\"c"},
      {"a\r\nb", "a\\r\\nb"},
      {"a\\b", "a\\\\b"},
      {"</script>", "<\\/script>"},
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "a\\u2028b\\u2029"},
      {"<script>'", "\\x3Cscript>'"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsStringEscapeLeavingQuotes(c.input), c.expected);
}

TEST(Escape, LowerHex) {
  EXPECT_EQ(LowerHex(std::string("\x00\x09\xAB\xff", 4)), "0009abff");
  EXPECT_EQ(LowerHex(""), "");
}

TEST(Escape, UrlQueryValueInCp936) {
  const std::vector<Case> cases = {
      {"Az09-_.~", "Az09-_.~"},
      {"a b+c&d=e/?%", "a%20b%2Bc%26d%3De%2F%3F%25"},
      {"中", "%D6%D0"},
      {"\xF0\x9F\x98\x80", "%3F"},  // emoji: "?" in the code page
  };
  for (const auto& c : cases) EXPECT_EQ(UrlEncodeCp936(c.input), c.expected);
}

TEST(Escape, UrlDecodeGivesBytes) {
  const std::vector<Case> cases = {
      {"a+b%20c", "a b c"},
      {"%D6%d0", "\xD6\xD0"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%41", "%zzA"},
      {"%2B+", "+ "},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlDecode(c.input), c.expected);
  EXPECT_EQ(Cp936ToUtf8(UrlDecode(UrlEncodeCp936("维修 单"))), "维修 单");
}

}  // namespace
}  // namespace qv

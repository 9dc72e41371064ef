// Alerts and the stop, and reading request values with their checks.
#include <gtest/gtest.h>

#include "frame/fun.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::Stops;

// Calls on Fun that may end the page run inside Stops, which reports whether they did, and what
// was written is then read from the body or redirect of the FakeRequest declared before the Fun
// object. Tables pair an input with the exact text or refusal expected. The refusals of
// RequestForm are alerts of the go-back kind that the CueBox cases pin down, so a change to that
// script text shows up in both places. The last tests cover values that come back changed instead
// of refused.
struct CueCase {
  Variant mode;
  std::string tail;
  bool stops;
};

TEST(CueBox, WritesTheAlertWithTheTailOfEachModeAndStopsUnlessContinuing) {
  // The mode is a number or a text: -1 goes back, -2 closes the window, -3 adds no navigation and
  // lets the page go on, and a text is the address to open next.
  const std::vector<CueCase> cases = {
      {Variant(-1), "');window.location.href='JavaScript:history.go(-1)';</Script>", true},
      {Variant(-2), "');window.close();</Script>", true},
      {Variant(-3), "');</Script>", false},
      {Variant("Client.asp"), "');window.location.href='Client.asp';</Script>", true},
  };
  for (const CueCase& c : cases) {
    FakeRequest fake;
    Fun fun;
    // Both kinds of quote gain a backslash so they cannot end the script string. Backslashes
    // already in the message pass through, so a caller can write \n as two characters to get a
    // line break in the alert.
    const bool stopped = Stops([&] { fun.CueBox("客户's \"名\" a\\b\\n", c.mode); });
    EXPECT_EQ(stopped, c.stops) << c.tail;
    EXPECT_EQ(fake.Body(),
              "<Script Language=\"JavaScript\">alert('客户\\'s \\\"名\\\" a\\b\\n" + c.tail);
  }
}

TEST(CueBox, ContinueLetsASecondAlertFollow) {
  FakeRequest fake;
  Fun fun;
  fun.CueBox("一", CueURL_Continue);
  EXPECT_TRUE(Stops([&] { fun.CueBox("二", CueURL_Back); }));
  // This has to be checked before the order: find gives npos, the largest value, for a missing
  // text, and the comparison below would then pass without a second alert.
  EXPECT_NE(fake.Body().find("alert('二"), std::string::npos);
  EXPECT_LT(fake.Body().find("alert('一"), fake.Body().find("alert('二"));
}

TEST(Stop, GoRedirectsAndPrintErrorWritesUnchanged) {
  FakeRequest fake;
  Fun fun;
  EXPECT_TRUE(Stops([&] { fun.Go("Login.asp"); }));
  EXPECT_EQ(fake.response().RedirectUrl(), "Login.asp");
  EXPECT_TRUE(Stops([&] { fun.PrintError("<b>停</b>"); }));
  // Equality over the whole body also shows that the redirect before it left no text there.
  EXPECT_EQ(fake.Body(), "<b>停</b>");
  EXPECT_TRUE(Stops([&] { fun.Eend(); }));
}

TEST(RequestID, GivesTheNumberOrZero) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"12", 12}, {"", 0}, {"abc", 0}, {"1.5", 1.5}, {"1e3", 0}, {" 7 ", 7}};
  for (const auto& [query, expected] : cases) {
    FakeRequest fake;
    // An empty query stands for a parameter that was not sent at all.
    if (!query.empty()) fake.request().AddQuery("Id", query);
    Fun fun;
    EXPECT_EQ(fun.RequestID("Id").CDbl(), expected) << query;
  }
  FakeRequest fake;
  Fun fun;
  // A missing parameter gives an Integer zero, not an Empty value.
  EXPECT_EQ(fun.RequestID("Id").type(), VarType::Integer);
}

struct FormCase {
  std::string value;
  // 0 refuses an empty value; 1 lets it through to the named check, which may still refuse it, as
  // Number does and BadWord does not.
  int required;
  // 0 sets no limit. Characters are counted, not bytes: four Chinese characters pass a limit of 4.
  int max_chars;
  std::string check;
  std::string refusal;  // empty when accepted
};

TEST(RequestForm, RefusesWithTheFieldNameAndTheMessageOfTheFirstFailingCheck) {
  const std::vector<FormCase> cases = {
      {"", 0, 0, "", "名称不允许空缺！"},
      {"", 1, 0, "Number", "名称类型错误!"},
      {"12.5", 1, 0, "Number", ""},
      {"青岚禾泰", 1, 4, "", ""},
      {"青岚禾泰德", 1, 4, "", "名称只允许输入最多4个字符！"},
      {"a-b", 1, 0, "fun.BadWord", "名称不得含有以下非法字符！\\n空格\\'\\\"-!#=;:()@%*+/\\-"},
      {"a#b", 1, 0, "fun.BadWord", ""},
      {"", 1, 0, "fun.BadWord", ""},
      {"ab_1", 1, 0, "LetterNumber", "名称只能是数字和字母!"},
      {"", 1, 0, "LetterNumber", ""},
      {"x@y", 1, 0, "Mail", "名称邮件地址格式不符!请重新填写!"},
      {"www.a.cn", 1, 0, "Web", "名称不是网址!"},
      {"true", 1, 0, "Boolean", "名称错误!"},
      {"True", 1, 0, "Boolean", ""},
      {"abc", 1, 0, "number", ""},  // codes compare exactly: an unknown code checks nothing
  };
  for (const FormCase& c : cases) {
    FakeRequest fake;
    fake.request().AddForm("Name", c.value);
    Fun fun;
    const bool stopped = Stops([&] { fun.RequestForm("Name", "名称", c.required, c.max_chars, c.check); });
    EXPECT_EQ(stopped, !c.refusal.empty()) << c.value << " " << c.check;
    if (!c.refusal.empty()) {
      EXPECT_NE(fake.Body().find("alert('" + c.refusal + "');window.location.href='JavaScript:history.go(-1)'"),
                std::string::npos)
          << fake.Body();
    }
  }
}

TEST(RequestForm, WebAndBooleanReturnTheirChangedValues) {
  FakeRequest fake;
  fake.request().AddForm("Site", "HTTP://WWW.Example.CN");
  Fun fun;
  EXPECT_EQ(fun.RequestForm("Site", "网站", 1, 0, "Web").Text(), "www.example.cn");
  // Flag was never added to the form, so an absent field becomes a Boolean False instead of a
  // refusal.
  Variant empty = fun.RequestForm("Flag", "标志", 1, 0, "Boolean");
  EXPECT_EQ(empty.type(), VarType::Boolean);
  EXPECT_FALSE(empty.CBool());
}

TEST(SmallHelpers, FormatDateNumberZeroAndLeftTrue) {
  FakeRequest fake;
  Fun fun;
  // Month, day and hour are padded to two digits, giving 14 digits in all, which a double still
  // holds exactly.
  EXPECT_EQ(fun.FormatDateNumber("2026-7-5 9:05:03").CDbl(), 20260705090503.0);
  EXPECT_EQ(fun.FormatDateNumber("not a date").CDbl(), 0);
  EXPECT_EQ(fun.Zero(".75").Text(), "0.75");
  EXPECT_EQ(fun.Zero("12").Text(), "12");
  EXPECT_EQ(fun.Zero("abc").Text(), "abc");
  EXPECT_EQ(fun.LeftTrue("abcdefghij", 10).Text(), "abcdefghij");
  // The dots come on top of the kept text: nine letters and three dots make 12 for a limit of 10.
  // Chinese characters count double, so a limit of 6 keeps three.
  EXPECT_EQ(fun.LeftTrue("abcdefghijk", 10).Text(), "abcdefghi...");
  EXPECT_EQ(fun.LeftTrue("青岚禾泰德", 6).Text(), "青岚禾...");
  EXPECT_TRUE(fun.LeftTrue("abc", 1).IsEmpty());
}

}  // namespace
}  // namespace qv

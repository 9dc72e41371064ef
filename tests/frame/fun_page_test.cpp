// The page head, the system notice, and the pager.
#include <gtest/gtest.h>

#include "frame/fun.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::FakeRequest;

// Fun is never handed the fake, yet what Header writes is read back from fake.Body(), so the
// output goes through the current request. The fake therefore has to exist before Header is
// called.
TEST(Header, WritesTheHeadLineByLine) {
  FakeRequest fake;
  Fun fun;
  fun.Header("标题 <x>", "/Css/style.css", "onLoad=\"Go();\"", true);
  EXPECT_EQ(fake.Body(),
            "<html>\r\n"
            "<head>\r\n"
            "<title>标题 <x></title>\r\n"
            "<meta name=\"robots\" content=\"noindex, nofollow\" />\r\n"
            "<meta http-equiv=\"content-Language\" content=\"zh-cn\" />\r\n"
            "<meta http-equiv=\"content-type\" content=\"text/html; charset=gb2312\" />\r\n"
            "<meta name=\"Version\" content=\"1.0\"/>\r\n"
            "<meta name=\"Generator\" content=\"Quelvintorad System Management System\"/>\r\n"
            "<meta name=\"Copyright\" content=\"Quelvintorad\"/>\r\n"
            "<meta http-equiv=\"pragma\" content=\"no-cache\"/>\r\n"
            "<meta http-equiv=\"cache-control\" content=\"no-cache\"/>\r\n"
            "<meta http-equiv=\"expires\" content=\"0\"/>\r\n"
            "<link type=\"text/css\" rel=\"stylesheet\" href=\"/Css/style.css\" />\r\n"
            "</head><Body onLoad=\"Go();\">\r\n");
}

// An empty stylesheet path drops the link line altogether instead of writing an empty href, and
// false drops the no-cache lines. The two searches must find nothing.
TEST(Header, WithoutCacheOrStylesheetLeavesTheirLinesOut) {
  FakeRequest fake;
  Fun fun;
  fun.Header("t", "", "", false);
  EXPECT_EQ(fake.Body().find("no-cache"), std::string::npos);
  EXPECT_EQ(fake.Body().find("stylesheet"), std::string::npos);
  fun.LoadScript("/Script/Comman.Js");
  // With no attribute text the blank after Body stays, giving "<Body >". The script tag has to
  // follow directly, since LoadScript appends to the same body that Header wrote.
  EXPECT_NE(fake.Body().find("</head><Body >\r\n<script language=\"javascript\" src=\"/Script/Comman.Js\"></script>\r\n"),
            std::string::npos);
}

// The last argument, true, makes ShowErr write a head of its own before the notice, so no Header
// call comes first. The title and the script path checked below belong to that head.
TEST(ShowErr, WritesTheNoticeWithItsOwnHeadWhenAsked) {
  FakeRequest fake;
  Fun fun;
  fun.ShowErr("标", "内", "备", true);
  const std::string& body = fake.Body();
  EXPECT_NE(body.find("<title>青岚禾泰德售后管理系统 -- 系统提示</title>"), std::string::npos);
  EXPECT_NE(body.find("src=\"/Script/Comman.Js\""), std::string::npos);
  // Pins the start of the table through the row of the first argument; the later search pins the
  // remark row and the table's end. Blanks before \r\n are part of the expected text.
  EXPECT_NE(body.find("<br><br><br><br><table cellpadding=\"2\" cellspacing=\"1\" border=\"0\" width=\"770\" "
                      "class=\"border\" align=\"center\">\r\n  <tr colspan=2 class=\"topbg\"> \r\n"
                      "    <td colspan=\"2\" align=\"center\">系 统 提 示</td>\r\n  </tr>\r\n"
                      "  <tr class=\"tdbg\"> \r\n    <td width=\"150\" height=\"23\" align=\"center\">标题:</td>\r\n"
                      "    <td>&nbsp;&nbsp;标</td>\r\n  </tr>\r\n"),
            std::string::npos);
  EXPECT_NE(body.find("备注:</td>\r\n    <td>&nbsp;&nbsp;备</td>\r\n  </tr>\r\n</table>\r\n"), std::string::npos);
}

TEST(GetCurrentPage, GivesAWholePageNumberOfAtLeastOne) {
  // The largest 32-bit signed value, 2^31 - 1, stands for every page that cannot be expressed. The
  // query "2147483647" is an ordinary number that happens to equal it.
  constexpr int32_t past_the_last = 2147483647;
  // Zero, small negative numbers and text become 1. "1e5" counts as text, so it gives 1 and not
  // 100000, while " 7 " and "3.0" pass as whole numbers. Four hundred zeros before "12" still give
  // 12, so length alone is no overflow. For fractions and oversized numbers the sign does not
  // matter: "-2" gives 1, but "-2.5" gives the page past the last.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"", 1}, {"3", 3}, {"-2", 1}, {"0", 1}, {"abc", 1}, {"1e5", 1}, {" 7 ", 7}, {"3.0", 3},
      {std::string(400, '0') + "12", 12},
      {"2147483647", past_the_last},
      // A fraction or a number beyond 32 bits is a page past the last: no rounding, no error.
      {"2.5", past_the_last}, {"-2.5", past_the_last}, {"2147483648", past_the_last},
      {"99999999999", past_the_last}, {"-99999999999", past_the_last}, {"1" + std::string(399, '0'), past_the_last},
  };
  for (const auto& [query, page] : cases) {
    FakeRequest fake;
    // The empty case adds no parameter at all, so it covers a request without "page", not one with
    // an empty value.
    if (!query.empty()) fake.request().AddQuery("page", query);
    Fun fun;
    EXPECT_EQ(fun.GetCurrentPage().CLng(), page) << query;
  }
}

// 45 rows at 20 a page are 2.25 pages, so 3; 40 rows fill exactly 2 and must not give a third. No
// rows give 0 pages, and a page size of 0 throws instead of returning a number.
TEST(GetTotalPage, RoundsUp) {
  FakeRequest fake;
  Fun fun;
  EXPECT_EQ(fun.GetTotalPage(45, 20).CLng(), 3);
  EXPECT_EQ(fun.GetTotalPage(40, 20).CLng(), 2);
  EXPECT_EQ(fun.GetTotalPage(0, 20).CLng(), 0);
  EXPECT_THROW(fun.GetTotalPage(10, 0), PlatformError);
}

TEST(PageCode, BuildsTheExactPager) {
  FakeRequest fake;
  Fun fun;
  // The base already carries a query string, because the pager appends "&page=n" to it without
  // adding a "?".
  const std::string base = "User.asp?J=1";
  // With no rows the pager shows 1/1, although GetTotalPage gives 0 for the same numbers. All the
  // links turn into grey text, leaving page 1 in red.
  EXPECT_EQ(fun.PageCode(base, 0, 20, 1).Text(),
            "页次：1/1&nbsp;&nbsp;每页20 | 共有0&nbsp;&nbsp;页码："
            "<font color='#999999'>首页&nbsp;上一页&nbsp;</font>"
            "<font face=webdings color='#999999'>7&nbsp;</font>"
            "<strong><font color=red>1</font></strong>&nbsp;"
            "<font face=webdings color='#999999'>8</font>"
            "<font color='#999999'>&nbsp;下一页&nbsp;尾页&nbsp;</font>");
  // 45 rows at 20 a page make 3 pages, so page 2 links back to 1 and on to 3. The first-page link
  // is the bare base, which works because a missing "page" reads as 1. The 7 and 8 in the webdings
  // font are symbols, not page numbers.
  EXPECT_EQ(fun.PageCode(base, 45, 20, 2).Text(),
            "页次：2/3&nbsp;&nbsp;每页20 | 共有45&nbsp;&nbsp;页码："
            "<a href='User.asp?J=1'><font color='#000000'>首页</font></a>&nbsp;"
            "<a href='User.asp?J=1&page=1'><font color='#000000'>上一页</font></a>&nbsp;"
            "<font face=webdings color='#999999'>7&nbsp;</font>"
            "<strong><a href='User.asp?J=1&page=1'><font color='#000000'>1</font></a></strong>&nbsp;"
            "<strong><font color=red>2</font></strong>&nbsp;"
            "<strong><a href='User.asp?J=1&page=3'><font color='#000000'>3</font></a></strong>&nbsp;"
            "<font face=webdings color='#999999'>8</font>"
            "&nbsp;<a href='User.asp?J=1&page=3'><font color='#000000'>下一页</font></a>&nbsp;"
            "<a href='User.asp?J=1&page=3'><font color='#000000'>尾页</font></a>");
  // 400 rows at 20 a page make 20 pages. Page 9 opens the second group, 9 to 16, so the group
  // links lead to 8, the end of the previous group, and 17, the start of the next.
  const std::string blocks = fun.PageCode(base, 400, 20, 9).Text();
  EXPECT_NE(blocks.find("<a href='User.asp?J=1&page=8'><font face=webdings title=上8页 color='#000000'>7</font></a>&nbsp;"),
            std::string::npos);
  EXPECT_NE(blocks.find("<a href='User.asp?J=1&page=17'><font face=webdings title=下8页 color='#000000'>8</font></a>"),
            std::string::npos);
  EXPECT_NE(blocks.find("page=16'><font color='#000000'>16<"), std::string::npos);
  // Beyond the last page: the block's links up to the last, no next or last link.
  const std::string beyond = fun.PageCode(base, 45, 20, 5).Text();
  // The requested number is shown as it is, 5 of 3, and not lowered to the last page. Page 5 falls
  // in the group 1 to 8, which is cut off at 3.
  EXPECT_NE(beyond.find("页次：5/3"), std::string::npos);
  EXPECT_EQ(beyond.find("下一页"), std::string::npos);
  EXPECT_NE(beyond.find("page=3'><font color='#000000'>3<"), std::string::npos);
}

// Each group of eight links holds the current page: pages 1-8 show 1-8, 9-16 show 9-16, 17-20 (the
// last of twenty) 17-20, with the link to the group before and after where there is one.
TEST(PageCode, EachGroupOfEightHoldsTheCurrentPage) {
  FakeRequest fake;
  Fun fun;
  const struct {
    // The rows sit on the group edges, 8 and 9, 16 and 17, where an error of one would move a page
    // into the wrong group. The last group has after = 0, since page 25 would lie beyond the
    // twentieth.
    int current, first, last, before, after;  // before/after: the page the group links lead to, or 0
  } cases[] = {
      {1, 1, 8, 0, 9},    {7, 1, 8, 0, 9},     {8, 1, 8, 0, 9},     {9, 9, 16, 8, 17},
      {16, 9, 16, 8, 17}, {17, 17, 20, 16, 0}, {20, 17, 20, 16, 0},
  };
  for (const auto& c : cases) {
    // Builds the expected text from the back symbol to the forward symbol. "L.asp?&page=" shows
    // that the ampersand is added even right after the question mark.
    std::string group = c.before ? "<a href='L.asp?&page=" + std::to_string(c.before) +
                                       "'><font face=webdings title=上8页 color='#000000'>7</font></a>&nbsp;"
                                 : "<font face=webdings color='#999999'>7&nbsp;</font>";
    for (int i = c.first; i <= c.last; ++i) {
      const std::string n = std::to_string(i);
      group += i == c.current ? "<strong><font color=red>" + n + "</font></strong>&nbsp;"
                              : "<strong><a href='L.asp?&page=" + n + "'><font color='#000000'>" + n +
                                    "</font></a></strong>&nbsp;";
    }
    group += c.after ? "<a href='L.asp?&page=" + std::to_string(c.after) +
                           "'><font face=webdings title=下8页 color='#000000'>8</font></a>"
                     : "<font face=webdings color='#999999'>8</font>";
    const std::string pager = fun.PageCode("L.asp?", 400, 20, c.current).Text();
    // The group is searched for as one unbroken string, so a missing, extra or misplaced link
    // between the two symbols breaks the match.
    EXPECT_NE(pager.find(group), std::string::npos) << "page " << c.current << ": " << pager;
  }
}

}  // namespace
}  // namespace qv

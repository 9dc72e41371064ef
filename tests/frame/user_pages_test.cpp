// The sign-in and user pages: the welcome form exactly, the account list's cells, empty list and
// paging, and the fixed parts of the add and change forms.
#include <gtest/gtest.h>

#include "frame/interface.h"
#include "tests/support/fake_request.h"
#include "tests/support/seed.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::TempDatabase;

// Each test starts with a database without accounts, published on the fake application that the
// pages use. A page method leaves its own markup in Html, while the fake's body also holds the
// surrounding head; titles and scripts are therefore looked up in the body, and tables and forms
// in Html.
class UserPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { temp.Publish(fake.application()); }
  // A null pointer for the date or the address is stored as a database null, which stands for an
  // account that has not signed in.
  void AddAccount(const std::string& name, const std::string& real_name, int locked, const char* login_date,
                  const char* login_ip) {
    testing::Seed(*temp.connection)
        .User({.name = name,
               .real_name = real_name,
               .login_date = login_date ? Variant(login_date) : Variant::Null(),
               .login_ip = login_ip ? Variant(login_ip) : Variant::Null(),
               .is_lock = locked});
  }
  // Every line of a body ends in CR LF.
  static void ExpectCrLfLines(const std::string& html) {
    for (size_t at = html.find('\n'); at != std::string::npos; at = html.find('\n', at + 1)) {
      // The test at > 0 keeps the index from wrapping when the text starts with LF. A failed
      // ASSERT leaves only this helper, not the test that called it.
      ASSERT_TRUE(at > 0 && html[at - 1] == '\r') << "bare LF at " << at;
    }
    // Needs at least two characters: for a shorter text the subtraction wraps and substr throws.
    EXPECT_EQ(html.substr(html.size() - 2), "\r\n");
  }
  FakeRequest fake;
  TempDatabase temp;
};

TEST_F(UserPagesTest, WelcomePageIsTheSignInFormExactly) {
  InterFace page;
  page.Login_ShowWelcome();
  EXPECT_NE(fake.Body().find("<title>青岚禾泰德售后管理系统</title>"), std::string::npos);
  EXPECT_NE(fake.Body().find("<script language=\"javascript\" src=\"/Script/login.Js\"></script>\r\n"), std::string::npos);
  // The sign-in page loads its own script in place of the common one, which the add and change
  // forms do load.
  EXPECT_EQ(fake.Body().find("Comman.Js"), std::string::npos);
  // Equality, not a search: a change of attribute order, spacing or line break in the form fails
  // here.
  EXPECT_EQ(page.Html,
            "<BR><BR><BR><table cellpadding=\"2\" cellspacing=\"1\" border=\"0\" width=\"300\" class=\"border\" align=center>\r\n"
            "<form action=\"Login.asp?Action=Login\" method=\"post\" name=\"Login\" onsubmit=\"return LoginForm();\">\r\n"
            "<tr colspan=\"2\" class=\"topbg\"><td colspan=\"2\" align=\"center\">青岚禾泰德科贸有限公司</td></tr>\r\n"
            "<tr class=\"tdbg\"><td width=\"60\" align=\"center\">帐号:</td><td> &nbsp; <input name=\"Name\" type=\"text\" "
            "id=\"Name\" title=\"只能填写是数字和英文字母\"></td></tr>\r\n"
            "<tr class=\"tdbg\"><td align=\"center\">密码:</td><td> &nbsp; <input name=\"PassWord\" type=\"password\" "
            "id=\"PassWord\"></td></tr>\r\n"
            "<tr class=\"tdbg\"><td align=\"center\">验证码:</td><td> &nbsp; <input name=\"GetCode\" id=\"GetCode\" "
            "type=\"text\" size=\"4\" maxlength=\"4\"> <img src=\"GetCode.asp\"></td></tr>\r\n"
            "<tr class=\"tdbg\"><td colspan=\"2\" align=\"center\"> <input type=\"submit\" name=\"Submit\" "
            "value=\"提交\"></td></tr>\r\n"
            "</form></table>\r\n");
}

TEST_F(UserPagesTest, EmptyListSaysSoAndShowsPageOneOfOne) {
  InterFace page;
  page.User_List();
  EXPECT_NE(fake.Body().find("<title>青岚禾泰德售后管理系统 -- 用户管理</title>"), std::string::npos);
  const std::string& html = page.Html;
  // The message spans all six columns, and the page line follows it directly. With no accounts the
  // count still reads 1/1, not 1/0 or 0/0.
  const std::string tail =
      "  <tr class=\"tdbg\">\r\n"
      "    <td height=\"22\" colspan=\"6\" align=\"center\">无系统帐号!</td>\r\n"
      "  </tr>\r\n"
      "  <tr class=\"tdbg\">\r\n"
      "    <td height=\"22\" colspan=\"6\" align=\"right\">页次：1/1";
  EXPECT_NE(html.find(tail), std::string::npos) << html;
  const std::string end = "</td>\r\n  </tr>\r\n</table>\r\n";
  // The page line may continue after 1/1, so the end of the table is checked separately from the
  // tail.
  EXPECT_EQ(html.substr(html.size() - end.size()), end);
  ExpectCrLfLines(html);
}

TEST_F(UserPagesTest, ListRowsShowLockNamesAddressAndLastSignInEscaped) {
  // Added first, so it gets number 1 and is expected below the other account: the list runs from
  // the newest to the oldest.
  AddAccount("never", "Never Signed", 0, nullptr, nullptr);
  AddAccount("locked", "<b>Locked</b>", 1, "2026-03-05 09:10:11", "10.0.0.7");
  InterFace page;
  page.User_List();
  // Opening tag common to both rows, with its mouse colours; kept apart so that the cells below
  // stay readable.
  const std::string row =
      "  <tr align=\"center\" style=\"cursor:hand;color:#000000;line-height: 120%;Word-break: keep-all;\" "
      "onmouseover=\"this.bgColor='#CFF1DA';\" onmouseout=\"this.bgColor='#E1F4EE';\" bgcolor=\"#E1F4EE\" >\r\n";
  // Both rows are searched as one string, which proves their order and that nothing stands between
  // them. The time is cut off, so "2026-03-05 09:10:11" shows as 2026-03-05. Without a sign-in the
  // address cell is empty and the date cell has a fixed text.
  EXPECT_NE(page.Html.find(row +
                           "    <td height=\"23\">2</td>\r\n    <td>锁定</td>\r\n    <td>locked</td>\r\n"
                           "    <td>&lt;b&gt;Locked&lt;/b&gt;</td>\r\n    <td>10.0.0.7</td>\r\n"
                           "    <td>2026-03-05</td>\r\n  </tr>\r\n" +
                           row +
                           "    <td height=\"23\">1</td>\r\n    <td>正常</td>\r\n    <td>never</td>\r\n"
                           "    <td>Never Signed</td>\r\n    <td></td>\r\n    <td>未登陆</td>\r\n  </tr>\r\n"),
            std::string::npos)
      << page.Html;
  // The text for an empty list must disappear as soon as there are rows.
  EXPECT_EQ(page.Html.find("无系统帐号!"), std::string::npos);
}

// Page one takes the newest 20, numbers 25 down to 6, which leaves 5 down to 1 for page two.
TEST_F(UserPagesTest, SecondPageOfTwentyFiveShowsTheOldestFive) {
  for (int i = 1; i <= 25; ++i) AddAccount("user" + std::to_string(i), "Real Name", 0, nullptr, nullptr);
  // The list reads its page number from the query, so this has to be set before User_List runs.
  fake.request().AddQuery("page", "2");
  InterFace page;
  page.User_List();
  std::string ids;
  // Collects the number cells in the order they appear, found by the opening tag they share.
  for (size_t at = page.Html.find("<td height=\"23\">"); at != std::string::npos;
       at = page.Html.find("<td height=\"23\">", at + 1)) {
    // 16 is the length of the searched tag; change both together, or the cell's text is cut in the
    // wrong place.
    const size_t start = at + 16;
    const std::string cell = page.Html.substr(start, page.Html.find('<', start) - start);
    // The column heading uses the same opening tag, so it is found too and has to be left out.
    if (cell != "编号") ids += cell + " ";
  }
  EXPECT_EQ(ids, "5 4 3 2 1 ");
  EXPECT_NE(page.Html.find("页次：2/2"), std::string::npos);
  // The last page still links back to the first.
  EXPECT_NE(page.Html.find("<a href='User.asp?J=1&page=1'>"), std::string::npos);
}

TEST_F(UserPagesTest, AddAndChangeFormsPostTheirFields) {
  // Pairs a form method with what it must write. The member pointer lets both forms run through
  // the same checks; it fits only methods without arguments or result.
  struct FormCase {
    void (InterFace::*member)();
    std::string title;
    std::vector<std::string> fragments;
  };
  // The fragments are the parts the receiving page depends on: the form's target and the names of
  // its fields. They are searched one by one, so their order and the markup between them are not
  // fixed here.
  const std::vector<FormCase> cases = {
      {&InterFace::User_Add,
       "青岚禾泰德售后管理系统 -- 添加用户",
       {"  <form action=\"User.asp?Action=SaveAdd\" method=\"post\" name=\"AddUser\" id=\"AddUser\">\r\n",
        "<td colspan=\"2\" align=\"center\">添 加 系 统 帐 号 </td>",
        "<input name=\"UserName\" type=\"text\" id=\"UserName\" size=\"50\">",
        "<input name=\"PassWord\" type=\"password\" id=\"PassWord\" size=\"58\">",
        "<input name=\"Password2\" type=\"password\" id=\"Password2\" size=\"58\">",
        "<input name=\"RealName\" type=\"text\" id=\"RealName\" size=\"50\">",
        "<input type=\"submit\" name=\"Submit\" value=\" 添加 \">", "  </form>\r\n</table>\r\n"}},
      {&InterFace::User_ChangePassword,
       "青岚禾泰德售后管理系统 -- 密码修改",
       {"  <form action=\"ChangeUserPassword.asp?Action=Change\" method=\"post\" name=\"ChangePassWord\" "
        "id=\"ChangePassWord\">\r\n",
        "<td colspan=\"2\" align=\"center\">修 改 帐 号 密 码</td>",
        "<td>&nbsp;\r\n        <input name=\"OldPassWord\" type=\"password\" id=\"OldPassWord\" size=\"50\">\r\n",
        "<td>&nbsp;\r\n        <input name=\"NewPassWord\" type=\"password\" id=\"NewPassWord\" size=\"50\">\r\n",
        "<td>&nbsp;\r\n        <input name=\"NewPassWord2\" type=\"password\" id=\"NewPassWord2\" size=\"50\">\r\n",
        "<td>&nbsp;\r\n        <input name=\"GetCode\" type=\"text\" id=\"GetCode\" size=\"5\" maxlength=\"4\">"
        "&nbsp;&nbsp;<img src=\"/Modules/Login/GetCode.asp\"> \r\n",
        "<input type=\"submit\" name=\"Submit\" value=\" 修 改 \">", "  </form>\r\n</table>\r\n"}},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.title);
    // A request of its own for each form keeps the first form's body out of the second's checks.
    FakeRequest request;
    temp.Publish(request.application());
    InterFace page;
    (page.*c.member)();
    EXPECT_NE(request.Body().find("<title>" + c.title + "</title>"), std::string::npos);
    EXPECT_NE(request.Body().find("src=\"/Script/Comman.Js\""), std::string::npos);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: Html must open with the table.
    EXPECT_EQ(page.Html.rfind("<table cellpadding=\"2\" cellspacing=\"1\" border=\"0\" width=\"770\" class=\"border\" "
                              "align=\"center\">\r\n", 0),
              0u);
    for (const std::string& fragment : c.fragments) EXPECT_NE(page.Html.find(fragment), std::string::npos) << fragment;
    ExpectCrLfLines(page.Html);
  }
}

}  // namespace
}  // namespace qv

// InterFace's sign-in and user pages: the welcome form, the account list, the form that adds an
// account and the form that changes one's password. Every line of a body ends in CR LF.
#include <string>
#include <string_view>

#include "frame/interface.h"
#include "frame/markup.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {
namespace {

// Renews the picture code when a form that shows one comes back through the history.
constexpr const char* kPictureCodeScript = "/Script/PictureCode.Js";

// The account list's row, its attributes in an order of its own.
constexpr const char* kAccountListRow =
    R"(  <tr align="center" style="cursor:hand;color:#000000;line-height: 120%;Word-break: keep-all;" )"
    R"(onmouseover="this.bgColor='#CFF1DA';" onmouseout="this.bgColor='#E1F4EE';" bgcolor="#E1F4EE" >)";

// Collects the lines of a page body.
class Lines {
 public:
  // Adds the CR LF itself, so callers pass a line without one. A string with line breaks inside,
  // such as SpacedCell's, gets just the final one here.
  Lines& operator<<(std::string_view line) {
    text_.append(line).append("\r\n");
    return *this;
  }
  // Moves the text out instead of copying it, so it is the last call on a Lines object; the
  // content afterwards is unspecified.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// A row of the add and change forms: the label cell and the value cell.
void AccountRow(Lines& html, std::string_view label, std::string_view value_cell) {
  html << "    <tr class=\"tdbg\">";
  html << "      <td width=\"150\" height=\"23\" align=\"center\">" + std::string(label) + "</td>";
  html << value_cell;
  html << "    </tr>";
}

// A value cell of the change form: "&nbsp;", then the input on its own line.
std::string SpacedCell(std::string_view input) {
  return "      <td>&nbsp;\r\n        " + std::string(input) + "\r\n      </td>";
}

// The tests come before CDate, so an account without a sign-in date gets the fixed text and no
// conversion is tried.
std::string LastSignIn(const Variant& login_date) {
  if (login_date.IsNull() || login_date.IsBlank()) return "未登陆";
  return FormatShortDate(login_date.CDate());
}

}  // namespace

void InterFace::Login_ShowWelcome() {
  fun().Header(kSystemTitle, kStyleSheet, "", true);
  fun().LoadScript("/Script/login.Js");
  fun().LoadScript(kPictureCodeScript);
  Lines html;
  html << R"(<BR><BR><BR><table cellpadding="2" cellspacing="1" border="0" width="300" class="border" align=center>)";
  html << R"(<form action="Login.asp?Action=Login" method="post" name="Login" onsubmit="return LoginForm();">)";
  html << R"(<tr colspan="2" class="topbg"><td colspan="2" align="center">青岚禾泰德科贸有限公司</td></tr>)";
  html << R"(<tr class="tdbg"><td width="60" align="center">帐号:</td><td> &nbsp; <input name="Name" type="text" id="Name" title="只能填写是数字和英文字母"></td></tr>)";
  html << R"(<tr class="tdbg"><td align="center">密码:</td><td> &nbsp; <input name="PassWord" type="password" id="PassWord"></td></tr>)";
  html << R"(<tr class="tdbg"><td align="center">验证码:</td><td> &nbsp; <input name="GetCode" id="GetCode" type="text" size="4" maxlength="4"> <img src="GetCode.asp"></td></tr>)";
  html << R"(<tr class="tdbg"><td colspan="2" align="center"> <input type="submit" name="Submit" value="提交"></td></tr>)";
  html << "</form></table>";
  Html = html.Take();
}

// Shows one page of accounts. The query and the pager share their paging values through Global(),
// so the order is fixed: set page size and number, run the query, then read RecordCount for the
// pager.
void InterFace::User_List() {
  fun().Header(std::string(kSystemTitle) + " -- 用户管理", kStyleSheet, "", true);
  fun().LoadScript(kCommonScript);
  GlobalState& g = Global();
  // Execute gets neither the page size nor the page number as an argument, so both have to be in
  // Global() before the StrType_Page call below.
  g.PageSize = 20;
  g.PageNo = fun().GetCurrentPage().CLng();
  db().Opens();
  const Variant rows = db().Execute("User", "", StrType_Page);

  Lines html;
  html << kWideTable;
  html << R"(  <tr colspan="2" class="topbg">)";
  html << R"(    <td colspan="6" align="center">帐 号 管 理</td>)";
  html << "  </tr>";
  html << R"(  <tr class="tdbg" align="center"> )";
  html << R"(    <td width="50" height="23">编号</td>)";
  html << R"(    <td width="50">锁定</td>)";
  html << R"(    <td width="215">登陆帐号</td>)";
  html << R"(    <td width="215">真实姓名</td>)";
  html << R"(    <td width="120">最后登陆IP</td>)";
  html << R"(    <td width="120">最后登陆时间</td>)";
  html << "  </tr>";
  // Without a row set there is nothing to index, so the else branch puts one notice row in place
  // of the list. The pager row follows in both cases.
  if (rows.IsRows()) {
    const RowArray& users = rows.Rows();
    for (int row = 0; row < users.RowCount(); ++row) {
      html << kAccountListRow;
      // At takes the column first and then the row, both counted from 0. The columns are picked by
      // position (0, 8, 2, 3, 7, 6), so a query that returns them in another order would put
      // values under the wrong headings.
      html << "    <td height=\"23\">" + users.At(0, row).Text() + "</td>";
      // Just the value 1 shows as locked; anything else shows as normal. The std::string is needed
      // because two C string pointers cannot be joined with +.
      html << std::string("    <td>") + (users.At(8, row).Equals(1) ? "锁定" : "正常") + "</td>";
      // The names and the address are plain text, so they are escaped: a name such as A&B must
      // reach the page as A&amp;B to be shown as typed.
      html << "    <td>" + HtmlEscape(users.At(2, row).Text()) + "</td>";
      html << "    <td>" + HtmlEscape(users.At(3, row).Text()) + "</td>";
      html << "    <td>" + HtmlEscape(users.At(7, row).Text()) + "</td>";
      html << "    <td>" + LastSignIn(users.At(6, row)) + "</td>";
      html << "  </tr>";
    }
  } else {
    html << R"(  <tr class="tdbg">)";
    html << R"(    <td height="22" colspan="6" align="center">无系统帐号!</td>)";
    html << "  </tr>";
  }
  html << R"(  <tr class="tdbg">)";
  // g is a reference, so the values are read after the query has run. The colspan of 6 matches the
  // six headings above.
  html << R"(    <td height="22" colspan="6" align="right">)" +
              fun().PageCode("User.asp?J=1", g.RecordCount, g.PageSize, g.PageNo).Text() + "</td>";
  html << "  </tr>";
  html << "</table>";
  Html = html.Take();
}

// The form for a new account, posted to User.asp with Action=SaveAdd. It sends the password twice,
// as PassWord and Password2; Member::Add accepts a single password, so it cannot compare the two.
void InterFace::User_Add() {
  fun().Header(std::string(kSystemTitle) + " -- 添加用户", kStyleSheet, "", true);
  fun().LoadScript(kCommonScript);
  Lines html;
  html << kWideTable;
  html << R"(  <form action="User.asp?Action=SaveAdd" method="post" name="AddUser" id="AddUser">)";
  html << R"(    <tr class="topbg">)";
  html << R"(      <td colspan="2" align="center">添 加 系 统 帐 号 </td>)";
  html << "    </tr>";
  AccountRow(html, "登陆帐号:", R"(      <td><input name="UserName" type="text" id="UserName" size="50"></td>)");
  AccountRow(html, "登陆密码:", R"(      <td><input name="PassWord" type="password" id="PassWord" size="58"></td>)");
  AccountRow(html, "确认密码:", R"(      <td><input name="Password2" type="password" id="Password2" size="58"></td>)");
  AccountRow(html, "真实姓名:", R"(      <td><input name="RealName" type="text" id="RealName" size="50"></td>)");
  html << R"(    <tr class="tdbg">)";
  html << R"(      <td colspan="2" align="center"><input type="submit" name="Submit" value=" 添加 "></td>)";
  html << "    </tr>";
  html << "  </form>";
  html << "</table>";
  Html = html.Take();
}

void InterFace::User_ChangePassword() {
  fun().Header(std::string(kSystemTitle) + " -- 密码修改", kStyleSheet, "", true);
  fun().LoadScript(kCommonScript);
  fun().LoadScript(kPictureCodeScript);
  Lines html;
  html << kWideTable;
  html << R"(  <form action="ChangeUserPassword.asp?Action=Change" method="post" name="ChangePassWord" id="ChangePassWord">)";
  html << R"(    <tr class="topbg">)";
  html << R"(      <td colspan="2" align="center">修 改 帐 号 密 码</td>)";
  html << "    </tr>";
  AccountRow(html, "原始密码:", SpacedCell(R"(<input name="OldPassWord" type="password" id="OldPassWord" size="50">)"));
  AccountRow(html, "新密码:", SpacedCell(R"(<input name="NewPassWord" type="password" id="NewPassWord" size="50">)"));
  AccountRow(html, "确认密码:", SpacedCell(R"(<input name="NewPassWord2" type="password" id="NewPassWord2" size="50">)"));
  AccountRow(html, "验证码:",
             SpacedCell(R"(<input name="GetCode" type="text" id="GetCode" size="5" maxlength="4">&nbsp;&nbsp;<img src="/Modules/Login/GetCode.asp"> )"));
  html << R"(    <tr class="tdbg">)";
  html << R"(      <td colspan="2" align="center"><input type="submit" name="Submit" value=" 修 改 "></td>)";
  html << "    </tr>";
  html << "  </form>";
  html << "</table>";
  Html = html.Take();
}

}  // namespace qv

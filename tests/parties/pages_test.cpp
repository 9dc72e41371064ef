// The party pages of InterFace: the fragments that matter (page head, form action and names, values
// shown back, choices, list cells, change and delete links, no-record rows, pager bases), and stored
// text holding < > & shown as text.
#include "frame/interface.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// Checks the markup InterFace builds by seeding rows, putting keys on the fake request, calling
// one page method and searching the result for exact fragments. Forms and lists are read from the
// page's Html member, while the page head and alerts are read from the response body, so title
// checks look in fake.Body(). Request keys and seeded rows last for the whole test, but each step
// makes a new InterFace so that it starts without the Html of the step before. Links with Id=1
// mean the row seeded first in its table.
bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

class PagesTest : public testing::RecordTest {
 protected:
  // Nothing here takes a key away again, so call this before the page method that needs the key
  // and expect later pages of the same test to see it too.
  void Query(const char* key, const char* value) { fake.request().AddQuery(key, value); }
};

TEST_F(PagesTest, ClientAddFormOffersTheSellersAndMaintenanceMenOrNone) {
  {
    // This block must run before any seeding: with both tables empty, each select holds just its
    // "none" option with the value 0.
    InterFace page;
    page.Client_Add();
    EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 客户管理</title>"));
    EXPECT_TRUE(Has(page.Html, "<form action=\"Client.asp?Action=SaveAdd\" method=\"post\" name=\"AddClient\" id=\"AddClient\">"));
    EXPECT_TRUE(Has(page.Html, ">添 加 客 户 资 料<"));
    // The fragment runs across the line end to tie the red label to the field after it. Two
    // separate searches would also pass if the label stood beside another field.
    EXPECT_TRUE(Has(page.Html, "<font color=\"#FF0000\">客户名称:</font></td>\r\n    <td><input name=\"Name\" type=\"text\" id=\"Name\" value=\"\" size=\"80\">"));
    EXPECT_TRUE(Has(page.Html, ">传真号码:</td>"));
    EXPECT_TRUE(Has(page.Html, "<select name=\"Seller\" id=\"Seller\"><option value=\"0\">无销售员</option></select>"));
    EXPECT_TRUE(Has(page.Html, "<select name=\"MaintenanceMan\" id=\"MaintenanceMan\"><option value=\"0\">无维修员</option></select>"));
    EXPECT_TRUE(Has(page.Html, "value=\" 添 加 \""));
  }
  // The angle brackets show that option text is escaped. The two sellers get the Ids 1 and 2 in
  // the order they are seeded.
  seed.Seller({.name = "王<一>"});
  seed.Seller({.name = "李二"});
  InterFace page;
  page.Client_Add();
  // The options come in the order the database gives, after "默认".
  EXPECT_TRUE(Has(page.Html, "<select name=\"Seller\" id=\"Seller\"><option value=\"0\">默认</option><option"));
  // Each option is searched for by itself, so the order of the two sellers is left open.
  EXPECT_TRUE(Has(page.Html, "<option value=\"1\">王&lt;一&gt;</option>"));
  EXPECT_TRUE(Has(page.Html, "<option value=\"2\">李二</option>"));
}

TEST_F(PagesTest, ClientChangeFormShowsTheClientAndMarksItsSeller) {
  seed.Seller({.name = "王一"});
  seed.Seller({.name = "李二"});
  // Each value has a job: & and < > test escaping, the quotes would end the value attribute early
  // if left as they are, seller 2 exists and must be marked, and man 9 has no row. The fax is not
  // set here and is expected back as 0.
  seed.Client({.name = "A&B <Co>", .address = "路\"1\"号", .tel = "123", .seller = 2, .maintenance_man = 9});
  Query("Id", "1");
  InterFace page;
  page.Client_Modifi();
  // The & between the keys of the address stays plain, unlike the & in stored text, which becomes
  // &amp;.
  EXPECT_TRUE(Has(page.Html, "<form action=\"Client.asp?Action=ModifiSave&Id=1\" method=\"post\" name=\"AddClient\""));
  EXPECT_TRUE(Has(page.Html, ">修 改 客 户 资 料<"));
  EXPECT_TRUE(Has(page.Html, "id=\"Name\" value=\"A&amp;B &lt;Co&gt;\""));
  EXPECT_TRUE(Has(page.Html, "id=\"Address\" value=\"路&quot;1&quot;号\""));
  EXPECT_TRUE(Has(page.Html, "id=\"Fax\" value=\"0\""));
  // The > directly after the value proves that seller 1 is not marked; the marked option has
  // "selected" in that place.
  EXPECT_TRUE(Has(page.Html, "<option value=\"1\">王一</option>"));
  EXPECT_TRUE(Has(page.Html, "<option value=\"2\"selected>李二</option>"));
  // The maintenance man 9 does not exist: nothing is marked, so the browser shows "默认".
  EXPECT_TRUE(Has(page.Html, "<select name=\"MaintenanceMan\" id=\"MaintenanceMan\"><option value=\"0\">无维修员</option>"));
  EXPECT_TRUE(Has(page.Html, "value=\" 修 改 \""));
}

TEST_F(PagesTest, ChangeFormsWithoutAnIdGoBackAfterTheirHead) {
  // Pointers to members let one loop call all four forms. The message is kept per case because the
  // client and provider forms write "Id" where the other two write "ID".
  const struct {
    void (InterFace::*member)();
    const char* message;
  } cases[] = {
      {&InterFace::Client_Modifi, "Id无效!"},
      {&InterFace::Seller_Modifi, "ID无效!"},
      {&InterFace::MaintenanceMan_Modifi, "ID无效!"},
      {&InterFace::Provider_Modifi, "Id无效!"},
  };
  for (const auto& c : cases) {
    // Without this, the head written by the case before would satisfy the head check of the next
    // one.
    fake.response().Clear();
    InterFace page;
    // The call writes its head first and then the alert, so the text AlertOf returns holds both.
    // The comparison below therefore starts at the script tag.
    const std::string alert = AlertOf([&] { (page.*c.member)(); });
    EXPECT_TRUE(Has(fake.Body(), "</head><Body >")) << c.message;
    EXPECT_EQ(alert.substr(alert.find("<Script")), Back(c.message));
  }
}

TEST_F(PagesTest, ClientListHasTheSearchFormTheRowsAndAPagerThatKeepsTheSearch) {
  // This row and the 20 below make 21, and at 20 a page one is left for page 2. The checks find Id
  // 1 there, so the list puts the row seeded first last.
  seed.Client({.name = "<b>张</b>", .address = "北京&上海", .tel = "123"});
  for (int i = 0; i < 20; ++i) seed.Client({.name = "张"});
  // The key does not filter here, since the condition is passed to Client_List directly. It is set
  // because the pager links must repeat it.
  Query("Name", "张");
  Query("page", "2");
  InterFace page;
  // Text already in Html must survive: the list is added behind it, and the rfind from position 0
  // below checks that Html still starts with it.
  page.Html = "ahead|";
  page.Client_List("[Name] Like '%张%'");
  const std::string& html = page.Html;
  EXPECT_EQ(html.rfind("ahead|", 0), 0u);
  EXPECT_TRUE(Has(html, "<tr class=\"title\">\r\n    <td colspan=\"3\" align=\"center\">客&nbsp;户&nbsp;查&nbsp;询</td>"));
  EXPECT_TRUE(Has(html, "<form action=\"#\" method=\"Get\">"));
  EXPECT_TRUE(Has(html, "客户电话 <input name=\"Tel\" type=\"text\" id=\"Tel\" value=\"\" size=\"30\">"));
  EXPECT_TRUE(Has(html, "value=\" 查 找 \""));
  EXPECT_TRUE(Has(html, "</table>\r\n<Br>"));
  EXPECT_TRUE(Has(html, ">管 理 客 户 资 料<"));
  EXPECT_TRUE(Has(html, "<td><a href=\"Client.asp?Action=Modifi&Id=1\">&lt;b&gt;张&lt;/b&gt;</a></td>\r\n"
                        "    <td>123</td>\r\n    <td>北京&amp;上海</td>"));
  // The name stands in a script string inside an attribute, so it is escaped for both: the slash
  // of </b> becomes \/ and the brackets become entities, giving &lt;\/b&gt;.
  EXPECT_TRUE(Has(html, "confirm('确定要删除[&lt;b&gt;张&lt;\\/b&gt;]？')){document.location.href="
                        "'Client.asp?Action=Del&ID=1'}\">删除</a></td>"));
  // Page 2 of the search: its first-page and previous links keep the search key.
  EXPECT_TRUE(Has(html, "页次：2/2&nbsp;&nbsp;每页20 | 共有21"));
  // The name goes into the links as its two GBK bytes, %D5%C5, where UTF-8 would need three. The
  // previous link adds page=1, one less than the current page 2, and the first-page link has no
  // page key.
  EXPECT_TRUE(Has(html, "<a href='Client.asp?J=1&Name=%D5%C5'><font color='#000000'>首页</font></a>&nbsp;"
                        "<a href='Client.asp?J=1&Name=%D5%C5&page=1'>"));
}

TEST_F(PagesTest, EmptyListsShowTheirNoRecordRowAndThePager) {
  const struct {
    void (InterFace::*member)();
    const char* no_record;
    int span;
  } cases[] = {
      {&InterFace::Seller_List, "无销售员", 5},
      {&InterFace::MaintenanceMan_List, "无维修员", 5},
      {&InterFace::Provider_List, "无供应商信息", 5},
  };
  for (const auto& c : cases) {
    InterFace page;
    (page.*c.member)();
    // The no-record row and the pager row must both span the full width of the table, so one value
    // serves both checks.
    const std::string span = "colspan=\"" + std::to_string(c.span) + "\"";
    EXPECT_TRUE(Has(page.Html, "<td " + span + " align=\"center\"><b>" + c.no_record + "</b></td>")) << c.no_record;
    // An empty list still counts as one page: the pager reads 1/1, not 1/0.
    EXPECT_TRUE(Has(page.Html, "<td " + span + " align=\"right\">页次：1/1")) << c.no_record;
  }
  // The client list is called without a condition and spans 4 columns here, not 5.
  InterFace page;
  page.Client_List();
  EXPECT_TRUE(Has(page.Html, "<td colspan=\"4\" align=\"center\"><b>无客户信息</b></td>"));
}

TEST_F(PagesTest, MaintenanceManPagesLeadToTheirOwnHostingPage) {
  seed.MaintenanceMan({.name = "赵<四>", .mobile = "139", .remark = "x & y"});
  // Again 21 rows, so page 2 holds just the first one, whose name and remark need escaping.
  for (int i = 0; i < 20; ++i) seed.MaintenanceMan({.name = "n"});
  Query("page", "2");
  {
    InterFace page;
    page.MaintenanceMan_List();
    EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 维修员管理</title>"));
    EXPECT_TRUE(Has(page.Html, ">维 修 员 管 理<"));
    // The telephone was not seeded and leaves an empty cell, which keeps the mobile number in its
    // own column.
    EXPECT_TRUE(Has(page.Html, "<td><a href=\"MaintenanceMan.asp?Action=Modifi&Id=1\">赵&lt;四&gt;</a></td>\r\n"
                               "    <td></td>\r\n    <td>139</td>\r\n    <td>x &amp; y</td>"));
    EXPECT_TRUE(Has(page.Html, "document.location.href='MaintenanceMan.asp?Action=Del&ID=1'"));
    EXPECT_TRUE(Has(page.Html, "<a href='MaintenanceMan.asp?J=1'>"));  // the pager's first page
  }
  // The page key from above is still on the request, and the form must open row 1 regardless of
  // it.
  fake.request().AddQuery("Id", "1");
  InterFace page;
  page.MaintenanceMan_Modifi();
  EXPECT_TRUE(Has(page.Html, "<form action=\"MaintenanceMan.asp?Action=ModifiSave&Id=1\" method=\"post\" "
                             "name=\"ModifiMaintenance\" id=\"ModifiMaintenance\">"));
  EXPECT_TRUE(Has(page.Html, ">姓名:</td>\r\n    <td><input name=\"Name\" type=\"text\" id=\"Name\" "
                             "value=\"赵&lt;四&gt;\" size=\"80\"><font color=\"#FF0000\">*</font>"));
  EXPECT_TRUE(Has(page.Html, "id=\"Remark\" cols=\"67\" rows=\"5\">x &amp; y</textarea>"));
}

TEST_F(PagesTest, SellerFormsCarryTheirNamesAndTheRedNameLabel) {
  seed.Seller({.name = "王一"});
  {
    InterFace page;
    page.Seller_Add();
    EXPECT_TRUE(Has(page.Html, "<form action=\"Seller.asp?Action=SaveAdd\" method=\"post\" name=\"AddSeller\""));
    EXPECT_TRUE(Has(page.Html, ">添 加 销 售 员 资 料<"));
    // The two tags must touch, because spaces between them would show as part of the remark and be
    // sent with the form.
    EXPECT_TRUE(Has(page.Html, "<textarea name=\"Remark\" id=\"Remark\" cols=\"67\" rows=\"5\"></textarea>"));
  }
  fake.request().AddQuery("Id", "1");
  InterFace page;
  page.Seller_Modifi();
  EXPECT_TRUE(Has(page.Html, "<form action=\"Seller.asp?Action=ModifiSave&Id=1\" method=\"post\" name=\"ModifiSeller\""));
  EXPECT_TRUE(Has(page.Html, "<font color=\"#FF0000\">姓名:</font>"));
  EXPECT_TRUE(Has(page.Html, "id=\"Tel\" value=\"\""));
}

TEST_F(PagesTest, ProviderPagesUseRelativeLinksAndShowTheRemarkDecodedInTheForm) {
  // The remark is seeded in its stored form, with <br> for the line break, to compare how the list
  // and the form show it.
  seed.Provider({.name = "华<通>", .address = "杭州", .tel = "0571", .remark = "第一行<br>第二行"});
  {
    InterFace page;
    page.Provider_List();
    EXPECT_TRUE(Has(page.Html, ">管 理 供 应 商<"));
    EXPECT_TRUE(Has(page.Html, "<td width=\"150\">名 &nbsp;&nbsp;&nbsp;&nbsp;称</td>"));
    // In one row the name is escaped while the <br> of the remark stays a tag, so the cell shows
    // two lines.
    EXPECT_TRUE(Has(page.Html, "<td><a href=\"?Action=Modifi&Id=1\">华&lt;通&gt;</a></td>\r\n    <td>0571</td>\r\n"
                               "    <td>杭州</td>\r\n    <td>第一行<br>第二行</td>"));
    EXPECT_TRUE(Has(page.Html, "document.location.href='?Action=Del&ID=1'"));
  }
  fake.request().AddQuery("Id", "1");
  InterFace page;
  page.Provider_Modifi();
  // The key is written ID here but Id in the change link of the list; the search is
  // case-sensitive, so both spellings are fixed.
  EXPECT_TRUE(Has(page.Html, "<form action=\"?Action=ModifiSave&ID=1\" method=\"post\" name=\"ModifiProvider\""));
  EXPECT_TRUE(Has(page.Html, "<font color=\"#FF0000\">名&nbsp;&nbsp;&nbsp;&nbsp;称:</font>"));
  // A textarea shows tags as plain text, so the form must turn the stored <br> back into a line
  // break.
  EXPECT_TRUE(Has(page.Html, "wrap=\"VIRTUAL\">第一行\n第二行</textarea>"));
  EXPECT_TRUE(Has(page.Html, "id=\"Name\" value=\"华&lt;通&gt;\""));
}

}  // namespace
}  // namespace qv

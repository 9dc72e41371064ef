// The stock pages of InterFace: the add and change forms (action, names without ids, the remark
// decoded in the change form, the missing id refused after the head) and the list (the code inside
// the change link, the name in the delete confirm, the remark as stored, values escaped, the
// no-record row and the pager).
#include "frame/interface.h"
#include "tests/trade/document_fixture.h"

namespace qv {
namespace {

// Checks the HTML that InterFace builds for the stock add form, change form and list by searching
// for exact fragments rather than comparing whole pages. Rows go in through the fixture, query
// values are set on the fake request, and then a single page method runs. The head is looked for
// in the fake response body and the form or list in page.Html, so a new check has to search the
// right one of the two.
bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

using StockPagesTest = testing::DocumentTest;

TEST_F(StockPagesTest, AddAndChangeFormsPostToTheirActions) {
  {
    InterFace page;
    page.Stock_Add();
    EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 仓库管理</title>"));
    EXPECT_TRUE(Has(fake.Body(), "<script language=\"javascript\" src=\"/Script/Comman.Js\"></script>"));
    EXPECT_TRUE(Has(page.Html, "<form action=\"?Action=SaveAdd\" method=\"post\" name=\"AddStock\" id=\"AddStock\">"));
    EXPECT_TRUE(Has(page.Html, ">添 加 仓 库<"));
    EXPECT_TRUE(Has(page.Html, "<font color=\"#FF0000\">编&nbsp;&nbsp;号:</font></td>\r\n"
                               "    <td><input name=\"Coding\" type=\"text\" value=\"\" size=\"80\"></td>"));
    EXPECT_TRUE(Has(page.Html, "<font color=\"#FF0000\">名 &nbsp;&nbsp;称:</font>"));
    EXPECT_TRUE(Has(page.Html, ">备 &nbsp;&nbsp;注:</td>\r\n"
                               "    <td><textarea name=\"Remark\" cols=\"67\" rows=\"5\" wrap=\"VIRTUAL\"></textarea>"));
    EXPECT_TRUE(Has(page.Html, "value=\" 添 加 \""));
  }
  seed.Stock({.coding = "A1", .name = "东<仓>", .remark = "第一行<br>第二行"});
  fake.request().AddQuery("Id", "1");
  InterFace page;
  page.Stock_Modifi();
  EXPECT_TRUE(Has(page.Html, "<form action=\"StockInfo.Asp?Action=ModifiSave&Id=1\" method=\"post\" "
                             "name=\"ModifiStock\" id=\"ModifiStock\">"));
  EXPECT_TRUE(Has(page.Html, ">修 改  仓 库<"));
  EXPECT_TRUE(Has(page.Html, "<input name=\"Name\" type=\"text\" value=\"东&lt;仓&gt;\" size=\"80\">"));
  // The stored <br> comes back as a bare line feed, since a textarea would show the tag as text;
  // the list test expects its <br> intact.
  EXPECT_TRUE(Has(page.Html, "wrap=\"VIRTUAL\">第一行\n第二行</textarea>"));
  EXPECT_TRUE(Has(page.Html, "value=\" 修 改 \""));
}

TEST_F(StockPagesTest, ChangeFormWithoutAnIdGoesBackAfterItsHead) {
  InterFace page;
  const std::string alert = AlertOf([&] { page.Stock_Modifi(); });
  EXPECT_TRUE(Has(alert, "</head><Body >"));
  // The captured text starts with the head, so the script is cut out for the exact comparison.
  // With no "<Script" in it, find gives npos and substr throws.
  EXPECT_EQ(alert.substr(alert.find("<Script")), Back("ID无效!"));
}

TEST_F(StockPagesTest, ListLinksTheCodeAndConfirmsTheDeleteByName) {
  seed.Stock({.coding = "A1", .name = "东<仓>", .remark = "a<br>b"});
  // One seeded stock plus these makes 21; at 20 a page that leaves 21 - 20 = 1 row for page 2.
  // With one stock fewer there would be no second page to ask for.
  for (int i = 0; i < 20; ++i) AddStock("仓" + std::to_string(i));
  fake.request().AddQuery("page", "2");  // the oldest stock is alone on page 2
  InterFace page;
  page.Stock_List();
  EXPECT_TRUE(Has(page.Html, ">仓 库 管 理<"));
  EXPECT_TRUE(Has(page.Html, "<td width=\"150\">编&nbsp;&nbsp;号</td>\r\n    <td width=\"150\">名&nbsp;&nbsp;称</td>\r\n"
                             "    <td>备&nbsp;&nbsp;注</td>\r\n    <td width=\"40\">删除</td>"));
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"?Action=Modifi&Id=1\">A1</a></td>\r\n    <td>东&lt;仓&gt;</td>\r\n"
                             "    <td>a<br>b</td>"));
  EXPECT_TRUE(Has(page.Html, "confirm('确定要删除[东&lt;仓&gt;]？')){document.location.href='?Action=Del&ID=1'}\">删除</a>"));
  EXPECT_TRUE(Has(page.Html, "页次：2/2&nbsp;&nbsp;每页20 | 共有21"));
  EXPECT_TRUE(Has(page.Html, "<a href='StockInfo.asp?J=1'><font color='#000000'>首页</font></a>"));
}

TEST_F(StockPagesTest, AnEmptyListShowsItsNoRecordRowAndThePager) {
  InterFace page;
  page.Stock_List();
  // The row spans the list's four columns: code, name, remark and delete. A column added to the
  // list changes this number and the pager's below.
  EXPECT_TRUE(Has(page.Html, "<td colspan=\"4\" align=\"center\"><b>无仓库信息,请添加!</b></td>"));
  EXPECT_TRUE(Has(page.Html, "<td colspan=\"4\" align=\"right\">页次：1/1"));
}

}  // namespace
}  // namespace qv

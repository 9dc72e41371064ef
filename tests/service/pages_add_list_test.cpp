// The job order add and list pages: the page heads, the lookup texts handed to the scripts (escaped
// for their string literal), the entry form's names and action, the list's cells by view position
// with the time taken in hours and minutes, the name as the only linked cell, the no-order row, and
// a pager that keeps the search keys.
#include "frame/interface.h"
#include "tests/service/pages_fixture.h"

namespace qv {
namespace {

using testing::Has;

// Seeds tables, has InterFace build the job order add or list page, and compares the resulting
// HTML piece by piece. Output lands in two places: the page head goes to the fake response body,
// while the content after it collects in the page's Html. Seeding has to come before the page
// call. Expected texts contain ids such as 1 and 2 that the seeds never set, so they depend on the
// order of the seeding calls.
class JobOrderAddListTest : public testing::ServicePagesTest {};

TEST_F(JobOrderAddListTest, AddPageHandsTheLookupTextsToItsScriptsInOrder) {
  AddParties();
  // The quote and the closing tag in this name could end the script's string literal or the script
  // block itself. The script copy must therefore carry backslashes before the quote and the slash,
  // while the autolist attribute must carry HTML entities for the same name.
  seed.Client({.name = "乙\"</Script>"});
  seed.Sort({.name = "家电", .parent = 0, .type = 1});
  // Becomes id 2 under parent 1, giving the record 2$空调$1$2: id, name, parent, type. Two @ signs
  // part it from the record before.
  seed.Sort({.name = "空调", .parent = 1, .type = 2});
  // Its lists keep their own | inside a field, so the packed record is 1$2$机号|颜色$1|2$365.
  seed.SortConfig({.sort = 2, .order_info = "机号|颜色", .fail_codes = "1|2", .maintain_term = 365});
  seed.Product({.name = "KF-25", .sort = 2});
  InterFace page;
  page.JobOrder_Add();
  const std::string& head = fake.Body();
  EXPECT_TRUE(Has(head, "<title>青岚禾泰德售后管理系统 -- 订单管理</title>"));
  EXPECT_TRUE(Has(head, "</head><Body onLoad=\"LoadInfo();\" onclick=\"divclick();\" onkeydown=\"KeyDown();\">"));
  // One string across three script tags checks their sequence as well as their presence.
  EXPECT_TRUE(Has(head, "src=\"/Script/Autocomplete.Js\"></script>\r\n<script language=\"javascript\" "
                        "src=\"/Script/OrderJob.Js\"></script>\r\n<script language=\"javascript\" src=\"/Script/Comman.Js\">"));
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test. A plain find would also accept the block further down the page.
  EXPECT_EQ(page.Html.rfind("<Script Language=\"JavaScript\">\r\n"
                            " var Str_Client = \"甲公司|乙\\\"<\\/Script>\";\r\n"
                            " var Str_Sort = \"1$家电$0$1@@2$空调$1$2\";\r\n"
                            " var Str_SortConfig = \"1$2$机号|颜色$1|2$365\";\r\n"
                            " var Str_Product = \"1$KF-25$2\";\r\n"
                            " var Str_Seller = \"1$王销售\";\r\n"
                            "</Script>\r\n"
                            "<link type=\"text/css\" rel=\"stylesheet\" href=\"/Css/Auto.css\" />\r\n",
                            0),
            0u)
      << page.Html.substr(0, 600);
  const std::string& html = page.Html;
  EXPECT_TRUE(Has(html, "<form name=\"AddOrder\" id=\"AddOrder\" method=\"post\" action=\"JobOrder.asp?Action=SaveAdd\">"));
  EXPECT_TRUE(Has(html, "autolist=\"甲公司|乙&quot;&lt;/Script&gt;\""));
  // Each piece is looked for on its own, in no order. The Seller select closes right after its
  // placeholder although a seller is seeded: that seller is in Str_Seller instead. The
  // placeholder's 0 is a value Seller_ID and Product_ID refuse as no choice.
  for (const char* piece :
       {"<select name=\"BigSort\" id=\"BigSort\" onChange=\"BigSortChange()\"><option value=\"0\">请选择产品大类</option></select>",
        "<select name=\"Product\" id=\"Product\"><option value=\"0\">请选择产品</option></select>",
        "<select name=\"Seller\" id=\"Seller\"><option value=\"0\">请选择销售员</option></select>",
        "<option value=\"0\">请选择服务类型</option><option value=\"1\">安装</option>",
        "<input name=\"InstallDate\" type=\"text\" id=\"InstallDate\" size=\"16\">",
        "<input name=\"Reflect\" type=\"text\" id=\"Reflect\" size=\"98\" value=\"\">",
        "<input type=\"hidden\" name=\"CustomInfo\" id=\"CustomInfo\" value=\"\">",
        "<textarea name=\"Remark\" id=\"Remark\" cols=\"82\" rows=\"3\" wrap=\"VIRTUAL\"></textarea>",
        "<font color=\"#FF0000\">申请安装时间</font>", "value=\" 添 加 \"",
        "<div id=\"Div_CustomInfo\" style=\"display:none\">", "<span id=\"Span_Product\">无自定义信息</span>",
        "onClick=\"Button_ModifiOrder()\"", "id=\"__AutocompleteDiv\"", "class=\"sdiv\" id=\"__AutocompleteDivlist\""}) {
    EXPECT_TRUE(Has(html, piece)) << piece;
  }
}

// The variables must be declared even with nothing to list, or a script reading one would meet an
// undefined name.
TEST_F(JobOrderAddListTest, AnEmptyLookupEntryGivesAnEmptyScriptText) {
  InterFace page;
  page.JobOrder_Add();
  EXPECT_TRUE(Has(page.Html, " var Str_Client = \"\";\r\n var Str_Sort = \"\";\r\n"));
  EXPECT_TRUE(Has(page.Html, " var Str_Seller = \"\";\r\n</Script>"));
  EXPECT_TRUE(Has(page.Html, "autolist=\"\""));
}

TEST_F(JobOrderAddListTest, ListShowsTheOrdersNewestFirstWithTheNameAsTheOnlyLink) {
  AddParties();
  // The angle brackets show whether the product cell is HTML-escaped.
  seed.Product({.name = "KF<25>", .sort = 2});
  AddOrder({.type = 2, .date_order = "2008-05-01 14:05:09", .date_sell = "2008-04-01"});
  // Has no purchase date but does have a maintenance man, the reverse of the first order, so each
  // row proves one of the two cells blank and the other filled.
  AddOrder({.type = 1, .state = 2, .date_order = "2008-05-02 09:07:00", .maintenance_man = 1});
  InterFace page;
  page.JobOrder_List();
  const std::string& html = page.Html;
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 工单管理</title>"));
  EXPECT_TRUE(Has(fake.Body(), "src=\"/Script/Comman.Js\""));
  EXPECT_TRUE(Has(html, "<tr class=\"title\">\r\n    <td colspan=\"3\" align=\"center\">工&nbsp;单&nbsp;查&nbsp;询</td>"));
  EXPECT_TRUE(Has(html, "<form action=\"#\" method=\"Get\">"));
  EXPECT_TRUE(Has(html, "登记时间 <input name=\"AddDate\" type=\"text\" id=\"AddDate\" value=\"\" size=\"30\">"));
  // The search options carry the type's name as their value, where the add form's options carry
  // its number.
  EXPECT_TRUE(Has(html, "<option value=\"\">请选择服务类型</option><option value=\"安装\">安装</option>"));
  EXPECT_TRUE(Has(html, "服务类型 <select name=\"OrderType\" id=\"OrderType\"><option value=\"\">请选择服务类型</option>"));
  EXPECT_TRUE(Has(html, "<option value=\"咨询\">咨询</option></select></td>"));
  // These links hold nothing but Show, so following one drops any other search keys from the
  // address.
  EXPECT_TRUE(Has(html, "<td colspan=\"10\">快捷查询:&nbsp;&nbsp;<a href=\"?Show=All\">全部</a>&nbsp;|&nbsp;"
                        "<a href=\"?Show=New\">新工单</a>&nbsp;|&nbsp;<a href=\"?Show=Service\">服务中</a>&nbsp;|&nbsp;"
                        "<a href=\"?Show=End\">已结单</a></td>"));
  EXPECT_TRUE(Has(html, "</table><Br>\r\n"));
  EXPECT_TRUE(Has(html, "<tr class=\"title\" align=\"center\">\r\n    <td>客户信息</td>\r\n    <td>产品名称</td>"));
  // Spelling out the whole row fixes the order of its cells and proves that no cell but the name
  // holds a link. The seconds are dropped from the time: 09:07:00 shows as 09:07.
  const std::string second =
      "bgcolor=\"#E1F4EE\" onmouseover=\"this.bgColor='#CFF1DA';\" onmouseout=\"this.bgColor='#E1F4EE';\">\r\n"
      "    <td><a href=\"JobOrder.asp?Action=Modifi&Id=2\">甲公司</a></td>\r\n    <td>KF&lt;25&gt;</td>\r\n"
      "    <td>已人力调配</td>\r\n    <td>安装</td>\r\n    <td></td>\r\n    <td>2008-05-02 09:07</td>\r\n"
      "    <td>王销售</td>\r\n    <td>李维修</td>\r\n  </tr>\r\n";
  const std::string first = "    <td><a href=\"JobOrder.asp?Action=Modifi&Id=1\">甲公司</a></td>\r\n    <td>KF&lt;25&gt;</td>\r\n"
                            "    <td>新工单</td>\r\n    <td>维修</td>\r\n    <td>2008-04-01</td>\r\n"
                            "    <td>2008-05-01 14:05</td>\r\n    <td>王销售</td>\r\n    <td></td>\r\n  </tr>\r\n";
  // Both rows must exist before their positions are compared. If the first were missing, find
  // would return npos, the largest value, and the order check would pass for nothing.
  ASSERT_TRUE(Has(html, second)) << html;
  ASSERT_TRUE(Has(html, first));
  EXPECT_LT(html.find(second), html.find(first));
  EXPECT_TRUE(Has(html, "页次：1/1&nbsp;&nbsp;每页20 | 共有2"));
}

TEST_F(JobOrderAddListTest, AnOrderWhoseClientSellerManAndProductAreDeletedIsStillListedAndLinked) {
  AddParties();
  AddOrder({.type = 2, .state = 2, .date_order = "2008-05-01 14:05:09", .maintenance_man = Variant(1)});
  seed.Product({.name = "KF-25", .sort = 2});
  // Emptied only after the order is stored, so the order still holds ids that now lead to no row.
  // Listing must not drop an order for that.
  for (const char* table : {"Client_Main", "Seller", "MaintenanceMan", "Product_Product"}) {
    Run(std::string("DELETE FROM [") + table + "]");
  }
  InterFace page;
  page.JobOrder_List();
  // The client's cell is the row's link: it says the client is deleted.
  EXPECT_TRUE(Has(page.Html,
                  "    <td><a href=\"JobOrder.asp?Action=Modifi&Id=1\">(已删除)</a></td>\r\n    <td></td>\r\n"
                  "    <td>已人力调配</td>\r\n    <td>维修</td>\r\n    <td></td>\r\n    <td>2008-05-01 14:05</td>\r\n"
                  "    <td></td>\r\n    <td></td>\r\n  </tr>\r\n"))
      << page.Html;
  // The total has to count the order too, in step with the row shown.
  EXPECT_TRUE(Has(page.Html, "共有1"));
}

TEST_F(JobOrderAddListTest, AListWithoutOrdersShowsItsNoOrderRowAndAPagerKeepingTheSearch) {
  AddParties();
  // State 3 falls outside the condition below, so the empty list comes from the filter and not
  // from an empty table.
  AddOrder({.type = 2, .state = 3, .date_order = "2008-05-01 14:05:09"});
  // The condition passed to JobOrder_List asks for state 0; these keys are what the pager links
  // must carry along.
  Query("Name", "甲");
  Query("Show", "New");
  // Must be replaced in the pager link, not repeated: the link ends in page=2 alone.
  Query("page", "1");
  InterFace page;
  page.JobOrder_List("[State] = 0");
  EXPECT_TRUE(Has(page.Html, "<td colspan=\"8\" align=\"center\"><b>无工单信息</b></td>"));
  EXPECT_FALSE(Has(page.Html, "Action=Modifi"));
  EXPECT_TRUE(Has(page.Html, "共有0"));
  // One more than the 20 orders a page holds, so a second page exists to link to.
  for (int i = 0; i < 21; ++i) AddOrder({.type = 2, .date_order = "2008-05-03 10:00:00"});
  // A second object, so the links are looked for in a page built after the new orders were added.
  InterFace paged;
  paged.JobOrder_List("[State] = 0");
  // 甲 appears as its two code page 936 bytes, BC D7, not as its three UTF-8 bytes.
  EXPECT_TRUE(Has(paged.Html, "<a href='JobOrder.asp?J=1&Name=%BC%D7&Show=New&page=2'>")) << paged.Html;
}

}  // namespace
}  // namespace qv

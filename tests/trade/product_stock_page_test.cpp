// The stock-on-hand page: the filter and pager base of each Action and search (the glued "0And" runs
// on SQLite), the refused search texts, page 2 of a search, the zero-stock list with its own count,
// and cells escaped.
#include "frame/interface.h"
#include "tests/trade/document_fixture.h"

namespace qv {
namespace {

bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

// Three rows in two stocks, added anew for each test; the counts expected below rest on them. 电视 B
// has zero stock, and the space inside 西 仓 shows that a search text is trimmed at its ends but
// keeps inner spaces.
class ProductStockPageTest : public testing::DocumentTest {
 protected:
  ProductStockPageTest() {
    east = AddStock("东仓");
    west = AddStock("西 仓");
    Hold("电视 A", east, 3, 1200.5);
    Hold("电视 B", west, 0);
    Hold("冰箱", west, 4);
  }
  int32_t east = 0, west = 0;
};

// The Action is matched with regard to case: "querystock" gives the whole list. A search with both
// texts empty keeps its own pager base but adds no condition. In the base the texts are
// percent-encoded GB2312 bytes, so 西 becomes %CE%F7. The product "a" finds 电视 A, so the search
// itself ignores case.
TEST_F(ProductStockPageTest, EachActionAndSearchGivesItsFilterAndPagerBase) {
  const struct {
    const char* action;  // null: no Action
    const char* product;
    const char* stock;
    const char* filter;  // the paged count's condition; null: no Where
    const char* base;
    int rows;
  } cases[] = {
      {nullptr, "", "", nullptr, "?J=1", 3},
      {"querystock", "电视", "", nullptr, "?J=1", 3},
      {"Other", "", "", nullptr, "?J=1", 3},
      {"QueryStock", "", "", nullptr, "?Action=QueryStock&ProductName=&StockName=", 3},
      {"QueryStock", "", " 西 仓 ", "CHARINDEX ('西 仓',StockName)>0",
       "?Action=QueryStock&ProductName=&StockName=%CE%F7%20%B2%D6", 2},
      {"QueryStock", "电视", "西", "CHARINDEX ('电视',ProductName) > 0And CHARINDEX ('西',StockName)>0",
       "?Action=QueryStock&ProductName=%B5%E7%CA%D3&StockName=%CE%F7", 1},
      {"QueryStock", "a", "", "CHARINDEX ('a',ProductName) > 0", "?Action=QueryStock&ProductName=a&StockName=", 1},
      {"QueryStock", "无此物", "", "CHARINDEX ('无此物',ProductName) > 0",
       "?Action=QueryStock&ProductName=%CE%DE%B4%CB%CE%EF&StockName=", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.action ? c.action : "-") + "/" + c.product + "/" + c.stock);
    testing::FakeRequest request;
    // A new request has its own application object, so the database has to be published to it
    // before the page runs.
    temp.Publish(request.application());
    if (c.action) request.request().AddQuery("Action", c.action);
    // Page 2, past the last: the pager's first-page link shows the base.
    request.request().AddQuery("page", "2");
    // The search texts are posted as form fields here, while the paging test below sends them in
    // the query string; the page takes them from either.
    request.request().AddForm("ProductName", c.product);
    request.request().AddForm("StockName", c.stock);
    // The log has to exist before the page runs, because the check below takes the first recorded
    // statement to be the count.
    testing::StatementLog log;
    InterFace page;
    page.Show_ProductStock();
    // An ASSERT, since indexing an empty list below would be undefined.
    ASSERT_FALSE(log.statements.empty());
    EXPECT_EQ(log.statements[0], c.filter ? std::string("Select Count(ID) From [Stock_Product] Where ") + c.filter
                                          : std::string("Select Count(ID) From [Stock_Product]"));
    EXPECT_TRUE(Has(page.Html, "共有" + std::to_string(c.rows) + "&nbsp;"));
    // At most three rows match, which fit on one page of 20, so page 2 shows the no-record line
    // while the count above still gives the full number.
    EXPECT_TRUE(Has(page.Html, "<td colspan=\"5\"><b>无库存记录</b></td>"));
    EXPECT_TRUE(Has(page.Html, std::string("<a href='") + c.base + "'><font color='#000000'>首页</font></a>"));
  }
}

// The search matches the 22 rows 电视 101 to 电视 122 and none of the fixture's own. Newest first at
// 20 a page, page 1 holds 122 down to 103 and page 2 holds 102 and 101.
TEST_F(ProductStockPageTest, PageTwoOfASearchHoldsTheNextRowsOfTheSameSearch) {
  for (int i = 1; i <= 22; ++i) Hold("电视 " + std::to_string(100 + i), west, 1);
  fake.request().AddQuery("Action", "QueryStock");
  fake.request().AddQuery("ProductName", "电视 1");
  fake.request().AddQuery("page", "2");
  InterFace page;
  page.Show_ProductStock();
  EXPECT_TRUE(Has(page.Html, "页次：2/2&nbsp;&nbsp;每页20 | 共有22"));
  EXPECT_TRUE(Has(page.Html, "<td>电视 101</td>"));
  EXPECT_TRUE(Has(page.Html, "<td>电视 102</td>"));
  EXPECT_FALSE(Has(page.Html, "<td>电视 103</td>"));
  EXPECT_FALSE(Has(page.Html, "<td>电视 A</td>"));
  // The search box keeps the text that was searched for.
  EXPECT_TRUE(Has(page.Html, "value=\"电视 1\""));
}

// In the first case both texts are refused, yet the product's message alone appears, which shows
// the order of the checks.
TEST_F(ProductStockPageTest, RefusedSearchTextsAlertAfterTheHeadProductFirst) {
  const struct {
    const char* product;
    const char* stock;
    const char* message;
  } cases[] = {
      {"O'Brien", "-", R"(产品名称中含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {"a-b", "", R"(产品名称中含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {"", "100%", R"(仓库名称中含有['"-!=;:()@%*+/\-]等非法字符!)"},
  };
  for (const auto& c : cases) {
    testing::FakeRequest request;
    temp.Publish(request.application());
    request.request().AddQuery("Action", "QueryStock");
    request.request().AddQuery("ProductName", c.product);
    request.request().AddQuery("StockName", c.stock);
    InterFace page;
    EXPECT_TRUE(testing::Stops([&] { page.Show_ProductStock(); }));
    EXPECT_TRUE(Has(request.Body(), "<title>青岚禾泰德售后管理系统 -- 产品库存</title>")) << c.message;
    // The head is already in the response by the time the text is refused, so the alert is
    // compared with the end of the body and not with the whole of it.
    EXPECT_TRUE(request.Body().ends_with(Back(c.message))) << c.message;
  }
}

// The 24 rows added here and 电视 B make 25. The requested page 3 has no effect: the list is one
// page whose size equals the count. 电视 B is the oldest of them, so a page of 20, newest first,
// would have dropped it.
TEST_F(ProductStockPageTest, TheZeroStockListShowsEveryZeroRowOnOnePage) {
  for (int i = 0; i < 24; ++i) Hold("<i>空" + std::to_string(i), east, 0);
  fake.request().AddQuery("Action", "NotStock");
  fake.request().AddQuery("page", "3");
  InterFace page;
  page.Show_ProductStock();
  EXPECT_TRUE(Has(page.Html, "<td>电视 B</td>\r\n    <td>西 仓</td>\r\n    <td>0</td>"));
  EXPECT_TRUE(Has(page.Html, "<td>&lt;i&gt;空23</td>"));
  EXPECT_FALSE(Has(page.Html, "<td>冰箱</td>"));
  EXPECT_TRUE(Has(page.Html, "页次：1/1&nbsp;&nbsp;每页25 | 共有25&nbsp;"));
}

TEST_F(ProductStockPageTest, TheWholeListShowsTheColumnsAndTheSearchForm) {
  InterFace page;
  page.Show_ProductStock();
  EXPECT_TRUE(Has(page.Html, "<td colspan=\"5\" align=\"center\">产品库存查询</td>"));
  EXPECT_TRUE(Has(page.Html, "<form name=\"QueryStock\" method=\"get\" action=\"ProductStock.asp\">"));
  EXPECT_TRUE(Has(page.Html, "<td><input type=\"hidden\" name=\"Action\" value=\"QueryStock\">产品名称:"));
  EXPECT_TRUE(Has(page.Html, "<a href=\"?Action=NotStock\"><b>显示零库存产品</b></a>"));
  // The price is the one given in the constructor, and the date is the default of OnHandRow.
  EXPECT_TRUE(Has(page.Html, "<td>电视 A</td>\r\n    <td>东仓</td>\r\n    <td>3</td>\r\n    <td>1200.5</td>\r\n"
                             "    <td>2026-01-02 08:00:00</td>"));
  // Newest first.
  EXPECT_LT(page.Html.find("<td>冰箱</td>"), page.Html.find("<td>电视 A</td>"));
}

}  // namespace
}  // namespace qv

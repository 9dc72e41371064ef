// The purchase pages of InterFace: the add form's own head (nothing written to the response), its
// names line, choices and generated number; the list's show links without a delete link; the show
// page with its read-only rows, and its refusals before any head.
#include <regex>

#include "frame/interface.h"
#include "tests/trade/document_fixture.h"

namespace qv {
namespace {

bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

class PurchasePagesTest : public testing::DocumentTest {
 protected:
  int32_t AddProvider(const std::string& name) { return seed.Provider({.name = name}); }
  // Stores the purchase through the database procedure, so the provider and stock must already
  // exist or the statement fails. The list goes in without doubling apostrophes, so it must hold
  // none. Pay mode 1 and the date 2026-3-5 come back on the pages as 现金 and 2026-03-05.
  void AddPurchase(int32_t provider, int32_t stock, const std::string& list) {
    temp.connection->Execute("[Insert_PurchaseOrder] @Coding='QLT7',@ProviderID=" + std::to_string(provider) +
                             ",@StockID=" + std::to_string(stock) +
                             ",@Total=-12.5,@PayMode=1,@OrderDate='2026-3-5',@Remark='a<br>b',@ProductList='" + list +
                             "'");
  }
};

// The page is built twice: first on empty tables, to fix the exact head and the bare choices, then
// with products, a provider and a stock whose names need escaping.
TEST_F(PurchasePagesTest, AddPageWritesItsOwnHeadIntoHtmlWithTheNamesLine) {
  {
    InterFace page;
    page.Purchase_Add();
    // The head goes into Html here, whereas the list and show pages write theirs to the response.
    EXPECT_EQ(fake.Body(), "");
    // Everything before the first table is compared as a whole, so an added, missing or reordered
    // head line fails. With no products the names line is still written, holding an empty string,
    // so the script variable is defined.
    EXPECT_EQ(page.Html.substr(0, page.Html.find("<table")),
              "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
              "<link type=\"text/css\" rel=\"stylesheet\" href=\"/Css/style.css\" />\r\n"
              "<link type=\"text/css\" rel=\"stylesheet\" href=\"/Css/Auto.css\" />\r\n"
              "<title>青岚禾泰德售后管理系统 -- 进货单管理</title>\r\n"
              "<script language=\"javascript\" src=\"/Script/Purchase_Add.Js\"></script>\r\n"
              "<script language=\"javascript\" src=\"/Script/Autocomplete.JS\"></script>\r\n"
              "<script language=\"javascript\">\r\nvar Product_AutoStr =\"\";\r\n</script>\r\n</head>\r\n"
              "<body onLoad=\"Load();\" onclick=\"divclick()\" onkeydown=\"KeyDown()\">\r\n");
    // With no provider the select still has its placeholder, whose value is 0.
    EXPECT_TRUE(Has(page.Html, "<select name=\"Provider\" id=\"Provider\"><option value=\"0\">请选择供应商</option></select>"));
    EXPECT_TRUE(Has(page.Html, "<select name=\"Stock\" id=\"Stock\"><option value=\"0\">请选择收货仓库</option></select>"));
    EXPECT_FALSE(Has(page.Html, "</body>"));
  }
  seed.Product({.name = "电视"});
  seed.Product({.name = "19\" \\ TV"});
  const int32_t provider = AddProvider("华<通>");
  const int32_t stock = AddStock("东仓");
  InterFace page;
  page.Purchase_Add();
  const std::string& html = page.Html;
  // In the order the query gives (here the name index's order), escaped for the script literal.
  EXPECT_TRUE(Has(html, "\r\nvar Product_AutoStr =\"19\\\" \\\\ TV|电视\";\r\n"));
  EXPECT_TRUE(Has(html, "<option value=\"" + std::to_string(provider) + "\">华&lt;通&gt;</option></select>"));
  EXPECT_TRUE(Has(html, "<option value=\"" + std::to_string(stock) + "\">东仓</option></select>"));
  EXPECT_TRUE(Has(html, "<form action=\"?Action=SaveAdd\" method=\"post\" name=\"AddPurchase\" id=\"AddPurchase\">"));
  // The number is generated anew for each page, so its form is matched and not its value: QLT,
  // eight digits, then one to eight more.
  EXPECT_TRUE(std::regex_search(html, std::regex("<input name=\"Coding\" type=\"text\" class=\"l_input\" id=\"Coding\" "
                                                 "value=\"QLT[0-9]{8}[0-9]{1,8}\" size=\"30\" readonly>")));
  EXPECT_TRUE(Has(html, "录单日期:<input name=\"Orderdate\" type=\"text\" class=\"l_input\" id=\"Orderdate\" value=\"\" "
                        "size=\"30\">"));
  EXPECT_TRUE(Has(html, "<a href=\"#\" onClick=\"AddProductTable();\"><img src=\"/Images/Add.gif\" border=0></a>"
                        "产 品 名 称 </td>"));
  // The server writes no product row: the container comes empty, and Product_Num further down
  // starts at 0 to agree with it.
  EXPECT_TRUE(Has(html, "</table>\r\n<div id=\"Product_Content\"></div>"));
  // The values 1 and 2 are the pay modes as stored; 0 stands for no choice made.
  EXPECT_TRUE(Has(html, "id=\"OrderTotal\" value=\"\" size=\"30\" readonly>&nbsp;&nbsp;&nbsp;付款方式:<select name=\"Mode\" "
                        "id=\"Mode\"><option value=\"0\">请选择</option><option value=\"1\">现金</option>"
                        "<option value=\"2\">支票</option></select>"));
  EXPECT_TRUE(Has(html, "value=\" 结 帐 \"><input type=\"hidden\" name=\"Product_Num\" id=\"Product_Num\" value=\"0\">"));
  EXPECT_TRUE(html.ends_with("  </form>\r\n</table>\r\n<div id=\"__AutocompleteDiv\" style=\"position: absolute;border: 1 "
                             "solid #000000;display:none;height:180px;background:#FFFFFF;\" onclick=\"event.cancelBubble="
                             "true\">\r\n<div class=\"sdiv\" id=\"__AutocompleteDivlist\" onclick=\"event.cancelBubble="
                             "true\">\r\n</div>\r\n</div>\r\n"));
}

// An empty list still counts as page 1 of 1, and its message spans the seven columns that a
// purchase row fills.
TEST_F(PurchasePagesTest, ListLinksEachNumberToItsShowPage) {
  {
    InterFace page;
    page.Purchase_List();
    EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 进货单管理</title>"));
    EXPECT_TRUE(Has(page.Html, "<td height=\"23\" colspan=\"7\"><strong>无进货单</strong></td>"));
    EXPECT_TRUE(Has(page.Html, "<td height=\"23\" colspan=\"7\">页次：1/1"));
  }
  const int32_t provider = AddProvider("华<通>");
  AddPurchase(provider, AddStock("东仓"), List({{"电视", "1", "1", "1", ""}}));
  InterFace page;
  page.Purchase_List();
  EXPECT_TRUE(Has(page.Html, ">进 货 单 查 询<"));
  EXPECT_TRUE(Has(page.Html, "<td width=\"120\">编&nbsp;&nbsp;&nbsp;号</td>"));
  // The link carries Id=1 because this is the first purchase in the test's new database. The cells
  // show the stock and provider by name, although the order was stored with their ids.
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"?Action=ShowPurchase&Id=1\">QLT7</a></td>\r\n    <td>东仓</td>\r\n"
                             "    <td>华&lt;通&gt;</td>\r\n    <td>-12.5</td>\r\n    <td>现金</td>\r\n"
                             "    <td>2026-03-05</td>\r\n    <td>a<br>b</td>\r\n  </tr>"));
  EXPECT_FALSE(Has(page.Html, "删除"));
}

TEST_F(PurchasePagesTest, ShowPageShowsTheNamesAndRowsReadOnly) {
  AddPurchase(AddProvider("华通"), AddStock("东<仓>"),
              List({{"电视", "1200", "2", "2400", "客厅"}, {"遥控器", "5", "1", "5", ""}}));
  fake.request().AddQuery("Id", "1");
  InterFace page;
  page.Purchase_Show();
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 进货单管理</title>"));
  // Nothing on this page is edited, so its head loads none of the scripts the add page needs.
  EXPECT_FALSE(Has(fake.Body(), "<script"));
  const std::string& html = page.Html;
  // The provider, stock and pay mode inputs share the name Coding, so each check includes the
  // label in front of the input to tell them apart.
  EXPECT_TRUE(Has(html, "供货单位:<input name=\"Coding\" type=\"text\" class=\"l_input\" id=\"Coding\" value=\"华通\" "
                        "size=\"30\" readonly>"));
  EXPECT_TRUE(Has(html, "收货仓库:<input name=\"Coding\" type=\"text\" class=\"l_input\" id=\"Coding\" "
                        "value=\"东&lt;仓&gt;\" size=\"30\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"Remark\" value=\"a<br>b\" size=\"110\" readonly>"));
  // One product row is checked as a run of adjoining cells, so the order of name, price and
  // quantity is fixed along with their values.
  EXPECT_TRUE(Has(html, "<td class=\"Td_Small\"><input name=\"Product\" type=\"text\" class=\"l_input\" id=\"Product\" "
                        "value=\"电视\" size=\"30\" readonly></td>\r\n    <td class=\"Td_Small\"><input name=\"Price\" "
                        "type=\"text\" class=\"l_input\" id=\"Price\" value=\"1200\" size=\"6\" readonly></td>\r\n"
                        "    <td class=\"Td_Small\"><input name=\"Number\" type=\"text\" class=\"l_input\" id=\"Number\" "
                        "value=\"2\" size=\"4\" readonly></td>"));
  EXPECT_TRUE(Has(html, "<td class=\"Td_RightSmall\"><input name=\"Remark\" type=\"text\" class=\"l_input\" id=\"Remark\" "
                        "value=\"客厅\" size=\"40\" readonly></td>"));
  // The second row of the list must appear too, not just the first.
  EXPECT_TRUE(Has(html, "value=\"遥控器\""));
  EXPECT_TRUE(Has(html, "付款方式:<input name=\"Coding\" type=\"text\" class=\"l_input\" id=\"Coding\" value=\"现金\" "
                        "size=\"20\" readonly>"));
  // Without a form there is nothing on the page to submit.
  EXPECT_FALSE(Has(html, "<form"));
}

// The alert is compared as a whole, so a head written before it would fail the test. A request
// without an Id and one whose Id matches no purchase give different messages.
TEST_F(PurchasePagesTest, ShowPageRefusesBeforeAnyHead) {
  {
    InterFace page;
    EXPECT_EQ(AlertOf([&] { page.Purchase_Show(); }), Back("ID无效!"));
  }
  // No purchase is stored in this test, so 5 is a well-formed id with no order behind it.
  fake.request().AddQuery("Id", "5");
  InterFace page;
  EXPECT_EQ(AlertOf([&] { page.Purchase_Show(); }), Back("进货单不存在!"));
}

}  // namespace
}  // namespace qv

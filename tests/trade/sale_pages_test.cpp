// The sale pages of InterFace: the sales order form's own head, its names line and choices (with and
// without data), the document number it carries, the list with its show and mark-as-paid links,
// no-record row and pager, and the show page; stored text holding markup is shown as text.
#include <regex>

#include "frame/interface.h"
#include "tests/trade/document_fixture.h"
#include "trade/add_page_head.h"
#include "trade/document_number.h"

namespace qv {
namespace {

// Exact substring test: blanks, line ends and attribute order in a piece all have to match the
// page.
bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

// Output lands in two places. Vendition_Add builds its whole page in Html, while the list and show
// pages write the head to the response body and the rest to Html, so each test looks in the place
// that its page uses.
class SalePagesTest : public testing::DocumentTest {
 protected:
  // A sale stored as the procedure stores it; returns its id.
  int32_t AddSale(int32_t stock, int32_t seller, int state, const std::string& client = "甲公司") {
    // Number, total and remark are fixed, so tests tell sales apart by id. State 1 is paid and 2
    // unpaid, and pay mode 2 shows as 支票. The <br> in the remark is a stored line break and is
    // expected on the page as markup.
    return seed.Sale({.coding = "QLT1", .seller = seller, .stock = stock, .client_name = client, .total = 99.5,
                      .state = state, .pay_mode = 2, .add_date = "2026-12-27", .remark = "a<br>b"});
  }
};

// The second argument alone supplies the last digits; the time inside day plays no part, as the
// same day gives three different endings. For 9:30:15.250 the count is 34215 * 1000 + 250 =
// 34215250, appended to QLT and 20050305. The count is not padded, so the number's length varies.
TEST(DocumentNumberTest, IsTheLetterTheDayWithoutHyphensAndTheMillisecondsOfTheDay) {
  const DateValue day = MakeDate({2005, 3, 5, 9, 30, 15});
  EXPECT_EQ(DocumentNumber(day, 34215250), "QLT2005030534215250");
  EXPECT_EQ(DocumentNumber(day, 1000), "QLT200503051000");
  EXPECT_EQ(DocumentNumber(day, 0), "QLT200503050");
  // The longest number fits the 20-byte limit of the document number.
  EXPECT_EQ(DocumentNumber(MakeDate({2026, 12, 31}), 86399999).size(), 19u);
}

TEST_F(SalePagesTest, TheAddFormWithNoDataOffersOnlyTheNoneChoices) {
  InterFace page;
  page.Vendition_Add();
  const std::string& html = page.Html;
  EXPECT_TRUE(fake.Body().empty());  // the whole page, head included, is in Html
  // Searching backwards from position 0 can match only at the start, so this checks that Html
  // begins with the head.
  EXPECT_EQ(html.rfind("<html>\r\n<head>\r\n", 0), 0u);
  // With nothing in stock the script variable is still declared, as an empty string, because the
  // head is written the same way with and without products.
  EXPECT_TRUE(Has(html, "<title>青岚禾泰德售后管理系统 -- 销售管理</title>\r\n"
                        "<script language=\"javascript\" src=\"/Script/Vendition_Add.Js\"></script>\r\n"
                        "<script language=\"javascript\" src=\"/Script/Autocomplete.JS\"></script>\r\n"
                        "<script language=\"javascript\">\r\nvar Product_AutoStr =\"\";\r\n</script>\r\n</head>\r\n"
                        "<body onLoad=\"Load();\" onclick=\"divclick();\" onkeydown=\"KeyDown();\">\r\n"));
  EXPECT_TRUE(Has(html, "  <form action=\"?Action=SaveAdd\" method=\"post\" name=\"AddVendition\" id=\"AddVendition\">\r\n"));
  EXPECT_TRUE(Has(html, "<select name=\"Stock\" id=\"Stock\"><option value=\"0\">请选择发货仓库</option></select>"));
  EXPECT_TRUE(Has(html, "<select name=\"SellerId\" id=\"SellerId\"><option value=\"0\">请选择销售员</option></select>"));
  EXPECT_TRUE(Has(html, "id=\"ClientName\" value=\"\" size=\"50\" autolist=\"\">"));
  EXPECT_TRUE(Has(html, "<select name=\"State\" id=\"State\"><option value=\"0\">请选择</option><option value=\"1\">"
                        "付款</option><option value=\"2\">未付款</option></select>"));
  EXPECT_TRUE(Has(html, "<select name=\"Mode\" id=\"Mode\"><option value=\"0\">请选择</option><option value=\"1\">"
                        "现金</option><option value=\"2\">支票</option></select>"));
  EXPECT_TRUE(Has(html, "<a href=\"#\" onClick=\"AddProductTable();\"><img src=\"/Images/Add.gif\" border=\"0\"></a>"));
  EXPECT_TRUE(Has(html, "<div id=\"Product_Content\"></div>"));
  EXPECT_TRUE(Has(html, "id=\"OrderTotal\" value=\"0\" size=\"30\" readonly>"));
  EXPECT_TRUE(Has(html, "<input name=\"Product_Num\" type=\"hidden\" id=\"Product_Num\" value=\"0\">"));
  // The form ends with the autocomplete popup and no end of the body.
  EXPECT_TRUE(html.ends_with("  </form>\r\n</table>\r\n" + AutocompletePopup()));
  EXPECT_FALSE(Has(html, "</body>"));
  std::smatch number;
  // The number depends on the clock, so only its shape is checked: 8 digits for the day plus 1 to
  // 8 for the milliseconds gives 9 to 16 digits.
  ASSERT_TRUE(std::regex_search(html, number, std::regex("id=\"Coding\" value=\"(QLT[0-9]{9,16})\" size=\"50\" readonly>")));
}

TEST_F(SalePagesTest, TheAddFormOffersTheStocksSellersClientsAndProductsInStock) {
  // The option values expected below are 1 and 2, so these must be the first stocks added and in
  // this order.
  const int32_t one = AddStock("一号<库>"), two = AddStock("二号库");
  AddSeller("王销售");
  AddClient("乙|丙");  // offered as two suggestions
  Hold("电视机", one, 3);
  Hold("电视机", two, 1);  // held in two stocks: offered twice
  Hold("冰箱", two, 0);    // none on hand: not offered
  // This name would end both the script string and the script element if it were written as it is.
  Hold("say \"hi\"</script>", one, 1);
  InterFace page;
  page.Vendition_Add();
  const std::string& html = page.Html;
  // Inside the script a quote becomes \" and </ becomes <\/, so the name stays within its string.
  // Names are joined by | with none at the end, and the product with 0 on hand is left out.
  EXPECT_TRUE(Has(html, "\r\nvar Product_AutoStr =\"电视机|电视机|say \\\"hi\\\"<\\/script>\";\r\n"));
  // In the option text the angle brackets turn into HTML entities, unlike the backslash form used
  // in the script above.
  EXPECT_TRUE(Has(html, "<option value=\"0\">请选择发货仓库</option><option value=\"1\">一号&lt;库&gt;</option>"
                        "<option value=\"2\">二号库</option></select>"));
  EXPECT_TRUE(Has(html, "<option value=\"0\">请选择销售员</option><option value=\"1\">王销售</option></select>"));
  // The client's own | is not escaped, and since it is also the separator, the one stored name
  // reads as two.
  EXPECT_TRUE(Has(html, "autolist=\"乙|丙\">"));
}

TEST_F(SalePagesTest, TheListLinksEachSaleAndOffersToMarkTheUnpaidOnesPaid) {
  const int32_t stock = AddStock("一号库"), seller = AddSeller("王销售");
  // The markup in the client name tests escaping: the row below must show it as text, while the
  // <br> of the remark stays a tag.
  const int32_t unpaid = AddSale(stock, seller, 2, "<i>甲</i>");
  const int32_t paid = AddSale(stock, seller, 1);
  InterFace page;
  page.Vendition_List();
  const std::string& html = page.Html;
  // The title is looked for in the response body because this page sends its head there, not to
  // Html.
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 销售管理</title>"));
  EXPECT_TRUE(Has(html, "    <td colspan=\"9\" align=\"center\">销 售 单 查 询</td>"));
  EXPECT_TRUE(Has(html, "    <td width=\"70\">进货时间</td>"));
  // Pins the whole row in column order. For an unpaid sale the state cell is a link that asks for
  // confirmation before it requests ChangeState with the sale's id.
  EXPECT_TRUE(Has(html, "    <td height=\"23\"><a href=\"?Action=ShowVendition&Id=" + std::to_string(unpaid) +
                            "\">QLT1</a></td>\r\n    <td>&lt;i&gt;甲&lt;/i&gt;</td>\r\n    <td>王销售</td>\r\n"
                            "    <td>一号库</td>\r\n    <td>99.5</td>\r\n    <td>支票</td>\r\n"
                            "    <td><a href=\"#\" onclick=\"if(confirm('是否已付款？')){document.location.href="
                            "'?Action=ChangeState&Id=" +
                            std::to_string(unpaid) +
                            "'}\"><font color=\"#FF0000\">未付款</font></a></td>\r\n"
                            "    <td>2026-12-27</td>\r\n    <td>a<br>b</td>\r\n"));
  EXPECT_TRUE(Has(html, "?Action=ShowVendition&Id=" + std::to_string(paid) + "\">"));
  EXPECT_TRUE(Has(html, "    <td>已付款</td>\r\n"));
  // A paid sale has its state as plain text. Checking by id matters because the unpaid sale on the
  // same page does have such a link.
  EXPECT_FALSE(Has(html, "ChangeState&Id=" + std::to_string(paid)));
}

TEST_F(SalePagesTest, AnEmptyListShowsItsNoRecordRowAndTheSecondPageLinksTheFirst) {
  {
    InterFace page;
    page.Vendition_List();
    EXPECT_TRUE(Has(page.Html, "  <tr align=\"center\" class=\"tdbg\">\r\n"
                               "    <td height=\"23\" colspan=\"9\"><strong>无销售记录</strong></td>\r\n"));
    // An empty list still counts as page 1 of 1, not 0 of 0.
    EXPECT_TRUE(Has(page.Html, "  <tr align=\"right\" class=\"tdbg\">\r\n    <td height=\"23\" colspan=\"9\">页次：1/1"));
    EXPECT_TRUE(page.Html.ends_with("</td>\r\n  </tr>\r\n</table>\r\n"));
  }
  const int32_t stock = AddStock("一号库"), seller = AddSeller("王销售");
  // 21 sales are one more than a page of 20 holds, and the list runs from the newest down. Page 1
  // therefore takes ids 21 to 2, leaving id 1 for page 2.
  for (int i = 0; i < 21; ++i) AddSale(stock, seller, 2);
  fake.request().AddQuery("page", "2");
  InterFace page;
  page.Vendition_List();
  EXPECT_TRUE(Has(page.Html, "页次：2/2"));
  // The link to the first page has no page parameter, while the one to the previous page names
  // page=1. Both carry J=1.
  EXPECT_TRUE(Has(page.Html, "<a href='?J=1'><font color='#000000'>首页</font></a>&nbsp;<a href='?J=1&page=1'>"));
  EXPECT_TRUE(Has(page.Html, "?Action=ShowVendition&Id=1\">"));  // the oldest sale, alone on page 2
  // Sale 2 is the last one on page 1. The closing quote belongs to the piece, so that Id=2 cannot
  // match the start of Id=20 or Id=21.
  EXPECT_FALSE(Has(page.Html, "?Action=ShowVendition&Id=2\">"));
}

TEST_F(SalePagesTest, TheShowPageShowsTheSaleAndItsRows) {
  // C++ leaves open which of the two nested calls runs first. That does not matter here, since the
  // checks use the names and not the ids.
  const int32_t id = AddSale(AddStock("一号库"), AddSeller("王销售"), 1);
  // The row's total of 2400 is unrelated to the sale's 99.5; the page shows both as stored.
  seed.SaleProduct({.sale = id, .product = "电视机", .number = 2, .price = 1200, .total = 2400, .remark = "<送>"});
  fake.request().AddQuery("Id", std::to_string(id).c_str());
  InterFace page;
  page.Vendition_Show();
  const std::string& html = page.Html;
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 销售管理</title>"));
  EXPECT_TRUE(Has(html, "    <td colspan=\"3\" align=\"center\">销 售 单</td>"));
  EXPECT_TRUE(Has(html, "<input name=\"Coding\" type=\"text\" class=\"l_input\" id=\"Coding\" value=\"QLT1\" size=\"50\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"StockName\" value=\"一号库\" size=\"50\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"Seller\" value=\"王销售\" size=\"50\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"OrderState\" value=\"已付款\" size=\"50\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"Remark\" value=\"a<br>b\" size=\"110\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"OrderTotal\" value=\"99.5\" size=\"30\" readonly>&nbsp;&nbsp;&nbsp;付款方式:"
                        "<input name=\"PayMode\" type=\"text\" class=\"l_input\" id=\"PayMode\" value=\"支票\""));
  // Cells run name, price, quantity, total, remark. The row's remark is escaped, unlike the sale's
  // own remark with its <br>, and a &nbsp; follows it.
  EXPECT_TRUE(Has(html, "        <td width=\"200\" class=\"Td_TopSmall\">电视机</td>\r\n"
                        "        <td width=\"100\" class=\"Td_TopSmall\">1200</td>\r\n"
                        "        <td width=\"100\" class=\"Td_TopSmall\">2</td>\r\n"
                        "        <td width=\"100\" class=\"Td_TopSmall\">2400</td>\r\n"
                        "        <td class=\"Td_ToprightSmall\">&lt;送&gt;&nbsp;</td>\r\n"));
  EXPECT_TRUE(html.ends_with("</table>\r\n"));
}

TEST_F(SalePagesTest, TheShowPageWithoutAnIdAlertsBeforeAnyHead) {
  InterFace page;
  EXPECT_EQ(AlertOf([&] { page.Vendition_Show(); }), Back("ID无效!"));
  // The body equals the alert exactly, which proves that the id is checked before the page writes
  // its head.
  EXPECT_EQ(fake.Body(), Back("ID无效!"));
  fake.request().AddQuery("Id", "77");
  // Both pages write to the same response, so the first alert is removed before the second exact
  // comparison.
  fake.response().Clear();
  InterFace missing;
  // The id 77 is well formed but names no sale. This is found only by looking the sale up, and
  // that too has to happen before the head is written.
  EXPECT_EQ(AlertOf([&] { missing.Vendition_Show(); }), Back("销售单不存在!"));
  EXPECT_EQ(fake.Body(), Back("销售单不存在!"));
}

}  // namespace
}  // namespace qv

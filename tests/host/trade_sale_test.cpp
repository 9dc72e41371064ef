// Sales and transfers over HTTP, signed in (Vendition.Asp, Prepare.Asp): a sale entered through the
// add form's fields and product rows in code page 936, listed, marked paid and shown; a sale the stock
// does not cover and a refused row field that store nothing; a transfer moved between two stocks and
// shown through the list's link; and the sign-in and same-site gates in front of the pages.
#include <regex>

#include <gtest/gtest.h>

#include "frame/fun.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "tests/host/test_host.h"
#include "trade/document_procedure.h"

namespace {

using namespace qv;
using qv::testing::FormFields;
using qv::testing::Has;
using qv::testing::Text;

// Renders the alert script a page is expected to write; mode is either the page the alert leads to
// or CueURL_Back. Looking for the whole script means that a right message leading to the wrong
// place still fails.
std::string Alert(std::string_view message, const Variant& mode) { return text_rules::CueBoxScript(message, mode); }

// Each test starts from the same stock: five televisions in main_ and no row at all in branch_.
// The expected counts in the tests follow from that five, so changing the seed changes them too.
class TradeSaleHost : public qv::testing::SignedInHost<TradeSaleHost> {
 protected:
  // The host starts and the administrator signs in once for the whole suite, so browser_ is
  // already signed in when a test begins. The rows, in contrast, are laid out anew in SetUp for
  // each test.
  static void SetUpTestSuite() { StartSignedIn("trade-sale", qv::testing::SignedInAs::kAdministrator); }
  void SetUp() override {
    // The tests fetch the id of a new document with a SELECT that has no WHERE, so a row left by
    // an earlier test could be taken for the one just stored. The purchase and product tables are
    // emptied as well because the last test writes to them.
    database_->ExecuteScript(
        "DELETE FROM [Finance_Stock_Name]; DELETE FROM [Seller]; DELETE FROM [Stock_OnHand]; "
        "DELETE FROM [Finance_Vendition_Order]; DELETE FROM [Vendition_Product]; "
        "DELETE FROM [Finance_Prepare_Order]; DELETE FROM [PrepareProduct]; DELETE FROM [Product_Sort]; "
        "DELETE FROM [Product_Product]; DELETE FROM [Provider_Main]; DELETE FROM [Finance_Purchase_Order]; "
        "DELETE FROM [Finance_Purchase_Product];");
    qv::testing::Seed seed(*database_);
    main_ = seed.Stock({.coding = "A1", .name = "总库"});
    branch_ = seed.Stock({.coding = "B1", .name = "分库"});
    seller_ = seed.Seller({.name = "王销售"});
    seed.OnHand({.product = "电视机", .stock = main_, .number = 5, .last_price = 1200, .last_date = "2026-12-01"});
    SignedInHost::SetUp();
  }

  // Reads the first column of the first row without testing for Eof, so the query must return a
  // row. COUNT(*) does so even on an empty table; a SELECT of an id needs the document to be
  // stored first.
  int32_t Number(const std::string& sql, const std::vector<Variant>& binds = {}) {
    return database_->Query(sql, binds)->Fields(0).CLng();
  }
  // Gives -1 when the stock has no row for televisions, which keeps "never held any" apart from a
  // row that has come down to 0. The product is fixed, so a test with another product needs its
  // own query.
  int32_t OnHand(int32_t stock) {
    auto rs = database_->Query("SELECT [Number] FROM [Stock_OnHand] WHERE [ProductName] = '电视机' AND [StockId] = ?",
                               {Variant(stock)});
    return rs->Eof() ? -1 : rs->Fields(0).CLng();
  }
  // Hands back the page text without the status code. A test that checks a status or a header
  // calls browser_ itself.
  std::string Get(const std::string& target, const httplib::Headers& headers = {}) {
    return Text(browser_.Get(target, headers));
  }
  std::string Post(const std::string& target, const FormFields& fields) { return Text(browser_.Post(target, fields)); }
  // The sale form as the page posts it, with one row of televisions.
  FormFields SaleForm(const std::string& coding, const std::string& number) {
    // The order of the fields matters: tests change some of them by index, 7 being ProductName_1,
    // 8 Price_1, 9 Number_1 and 10 Total_1. Both totals stay 2400 whatever number is passed; that
    // fits 2 x 1200, and tests posting a number of 1 still expect the sale to be stored. State 2
    // is listed as 未付款 and Mode 2 is shown as 支票.
    return {{"Coding", coding},          {"Orderdate", "2026-12-27"}, {"ClientName", "甲公司"},
            {"Stock", std::to_string(main_)}, {"SellerId", std::to_string(seller_)}, {"State", "2"},
            {"Remark", "送货"},          {"ProductName_1", "电视机"}, {"Price_1", "1200"},
            {"Number_1", number},        {"Total_1", "2400"},         {"Remark_1", ""},
            {"OrderTotal", "2400"},      {"Mode", "2"},               {"Product_Num", "1"},
            {"Submit", " 保 存 "}};
  }

  int32_t main_ = 0, branch_ = 0, seller_ = 0;
};

TEST_F(TradeSaleHost, ASaleEnteredThroughTheFormIsListedMarkedPaidAndShown) {
  const std::string form = Get("/Vendition.Asp?Action=Add");
  // SetUp leaves the product catalogue empty, so this name comes from the seeded stock on hand.
  EXPECT_TRUE(Has(form, "var Product_AutoStr =\"电视机\";")) << form;
  EXPECT_TRUE(Has(form, "<option value=\"" + std::to_string(main_) + "\">总库</option>"));
  std::smatch coding;
  // ASSERT, because the number captured here is posted back below. The match holds iterators into
  // form, so form has to outlive coding.
  ASSERT_TRUE(std::regex_search(form, coding, std::regex("id=\"Coding\" value=\"(QLT[0-9]+)\"")));

  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", SaleForm(coding[1], "2")), Alert("添加成功!", "Vendition.Asp")));
  // 5 on hand less the 2 sold.
  EXPECT_EQ(OnHand(main_), 3);
  const std::string id = std::to_string(Number("SELECT [Id] FROM [Finance_Vendition_Order]"));

  // The path is in lower case here and in mixed case elsewhere; both spellings must reach the same
  // page.
  const std::string list = Get("/vendition.asp");
  EXPECT_TRUE(Has(list, "<a href=\"?Action=ShowVendition&Id=" + id + "\">" + std::string(coding[1]) + "</a>")) << list;
  EXPECT_TRUE(Has(list, "document.location.href='?Action=ChangeState&Id=" + id + "'}\"><font color=\"#FF0000\">未付款</font>"));

  EXPECT_TRUE(Has(Get("/Vendition.Asp?Action=ChangeState&Id=" + id), Alert("支付状态已改变!", "Vendition.Asp")));
  const std::string paid = Get("/Vendition.Asp");
  EXPECT_TRUE(Has(paid, "    <td>已付款</td>"));
  // The one sale is paid, so the list no longer offers a link that changes its state.
  EXPECT_FALSE(Has(paid, "Action=ChangeState"));

  const std::string shown = Get("/Vendition.Asp?Action=ShowVendition&Id=" + id);
  EXPECT_TRUE(Has(shown, "id=\"ClientName\" value=\"甲公司\""));
  // Mode went in as the code 2 and comes out as its word.
  EXPECT_TRUE(Has(shown, "id=\"PayMode\" value=\"支票\""));
  EXPECT_TRUE(Has(shown, "<td width=\"200\" class=\"Td_TopSmall\">电视机</td>"));
}

TEST_F(TradeSaleHost, ASaleTheStockDoesNotCoverOrARefusedRowStoresNothing) {
  // Six asked of five on hand. This refusal leads to the list, whereas the two field refusals
  // below go back to the form.
  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", SaleForm("QLT1", "6")),
                  Alert(kOutOfStockMessage, "Vendition.Asp")));
  FormFields bad_name = SaleForm("QLT1", "1");
  // Index 7 is ProductName_1. The doubled # is what is refused: a name with a single one,
  // A&B<1>#2, is sold in the last test.
  bad_name[7].second = "电视##机";
  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", bad_name), Alert("产品名称中含有非法字符!", CueURL_Back)));
  // Name, price, number and total are all blanked while Product_Num still says 1. Such a row
  // counts as no row, so the answer asks for products and does not complain of one empty field.
  FormFields no_rows = SaleForm("QLT1", "");
  no_rows[7].second = "";
  no_rows[8].second = no_rows[10].second = "";
  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", no_rows), Alert("请填写产品信息!", CueURL_Back)));
  // Checked once after the three posts, so a document or a stock change left by any of them shows
  // up here.
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Vendition_Order]"), 0);
  EXPECT_EQ(OnHand(main_), 5);
}

TEST_F(TradeSaleHost, ATransferMovesTheStockAndIsShownThroughTheListsLink) {
  const std::string form = Get("/Prepare.Asp?Action=Add");
  EXPECT_TRUE(Has(form, "<select name=\"InStock\" id=\"InStock\"><option value=\"0\">请选择收货仓库</option>"));
  // The closing tags show that the page was written to its end and did not stop halfway.
  EXPECT_TRUE(Has(form, "</body>\r\n</html>"));
  // The one filled row is number 3 and rows 1 and 2 are not posted at all. Product_Num therefore
  // bounds the row numbers to look through, not the count of filled rows, and the gaps are passed
  // over.
  const std::string answer = Post("/Prepare.Asp?Action=SaveAdd",
                                  {{"Coding", "QLT2"}, {"Orderdate", "2026-12-27"}, {"OutStock", std::to_string(main_)},
                                   {"InStock", std::to_string(branch_)}, {"Remark", "补货"},
                                   {"ProductName_3", "电视机"}, {"Number_3", "4"}, {"Remark_3", "先发"},
                                   {"Product_Num", "3"}});
  EXPECT_TRUE(Has(answer, Alert("调配成功!", "Prepare.Asp"))) << answer;
  EXPECT_EQ(OnHand(main_), 1);
  // The branch had no row for televisions before, so the transfer has to create one; a plain
  // update would leave -1 here.
  EXPECT_EQ(OnHand(branch_), 4);

  const std::string id = std::to_string(Number("SELECT [Id] FROM [Finance_Prepare_Order]"));
  // The parameter is spelled ID in this list and Id in the list of sales. The text of the link is
  // the name of the sending stock.
  const std::string link = "<a href=\"?Action=ShowPrepare&ID=" + id + "\">";
  EXPECT_TRUE(Has(Get("/Prepare.Asp"), link + "总库</a>"));
  const std::string shown = Get("/Prepare.Asp?Action=ShowPrepare&ID=" + id);
  EXPECT_TRUE(Has(shown, "value=\"分库\""));
  // This is the remark of row 3, not 补货, the remark of the document as a whole.
  EXPECT_TRUE(Has(shown, "id=\"Remark\" value=\"先发\" size=\"80\""));

  // The sending stock no longer holds four.
  EXPECT_TRUE(Has(Post("/Prepare.Asp?Action=SaveAdd",
                       {{"Coding", "QLT3"}, {"Orderdate", "2026-12-27"}, {"OutStock", std::to_string(main_)},
                        {"InStock", std::to_string(branch_)}, {"Remark", ""}, {"ProductName_1", "电视机"},
                        {"Number_1", "4"}, {"Remark_1", ""}, {"Product_Num", "1"}}),
                  Alert(kOutOfStockMessage, "Prepare.Asp")));
  // Four were asked of the one left, so the first transfer is still the only document.
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Prepare_Order]"), 1);
}

// A form posted again (going back to it, a second click) names a number that is stored: the second
// post is answered so, leads to the list and moves no stock again; a transfer from a stock to itself
// goes back to the form.
TEST_F(TradeSaleHost, ADoubledPostOfOneDocumentNumberIsRefusedAndMovesTheStockOnce) {
  // Both answers carry the mark script directly before the alert, since the number is stored in
  // either case. Only the message tells the first post from the doubled one.
  const std::string stored = std::string(kSavedMarkScript) + Alert("添加成功!", "Vendition.Asp");
  const std::string doubled = std::string(kSavedMarkScript) + Alert("单据编号已存在,请勿重复提交!", "Vendition.Asp");
  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", SaleForm("QLT2026122734215250", "2")), stored));
  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", SaleForm("QLT2026122734215250", "2")), doubled));
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Vendition_Order]"), 1);
  // 5 - 2 = 3; had the second post been carried out as well, 1 would be left.
  EXPECT_EQ(OnHand(main_), 3);

  // Moves one television out of main_ on each successful call, so the counts at the end tell how
  // many calls went through.
  const auto transfer = [&](const std::string& coding, int32_t in_stock) {
    return Post("/Prepare.Asp?Action=SaveAdd", {{"Coding", coding}, {"Orderdate", "2026-12-27"},
                                                {"OutStock", std::to_string(main_)}, {"InStock", std::to_string(in_stock)},
                                                {"Remark", ""}, {"ProductName_1", "电视机"}, {"Number_1", "1"},
                                                {"Remark_1", ""}, {"Product_Num", "1"}});
  };
  // The refusal must not use up the number: QLT5 is posted again on the next line and is accepted.
  EXPECT_TRUE(Has(transfer("QLT5", main_), Alert("调出仓库和调入仓库不能相同!", CueURL_Back)));
  EXPECT_TRUE(Has(transfer("QLT5", branch_), std::string(kSavedMarkScript) + Alert("调配成功!", "Prepare.Asp")));
  // Document numbers are compared without regard to case, so qlt5 is the stored QLT5.
  EXPECT_TRUE(Has(transfer("qlt5", branch_), Alert("单据编号已存在,请勿重复提交!", "Prepare.Asp")));
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Prepare_Order]"), 1);
  // Three were left after the sale, and one of the three transfer calls went through: 3 - 1 = 2
  // here and 1 in the branch.
  EXPECT_EQ(OnHand(main_), 2);
  EXPECT_EQ(OnHand(branch_), 1);
}

// Here the receiving id is a hundred past that of the stock seeded last, so no row has it. The
// sending stock is valid and holds enough, which leaves the receiver as the reason for the
// refusal.
TEST_F(TradeSaleHost, ATransferIntoAStockThatDoesNotExistIsRefusedAndStoresNothing) {
  const std::string answer = Post("/Prepare.Asp?Action=SaveAdd", {{"Coding", "QLT4"},
                                                                  {"Orderdate", "2026-12-27"},
                                                                  {"OutStock", std::to_string(main_)},
                                                                  {"InStock", std::to_string(branch_ + 100)},
                                                                  {"Remark", ""},
                                                                  {"ProductName_1", "电视机"},
                                                                  {"Number_1", "1"},
                                                                  {"Remark_1", ""},
                                                                  {"Product_Num", "1"}});
  EXPECT_TRUE(Has(answer, Alert("该仓库不存在!", "Prepare.Asp"))) << answer;
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Prepare_Order]"), 0);
  // The sending side must be untouched too; goods taken out with nowhere to arrive would be lost.
  EXPECT_EQ(OnHand(main_), 5);
}

// The amount has 15 significant digits, which a double can still give back as typed. The nearest
// double is about 5555555555555.5498, so printing more digits would show the .549 that the last
// check rules out.
TEST_F(TradeSaleHost, ASalesTotalIsStoredAndShownAsTyped) {
  FormFields sale = SaleForm("QLT5", "1");
  for (auto& field : sale) {
    if (field.first == "OrderTotal") field.second = "5555555555555.55";
  }
  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", sale), Alert("添加成功!", "Vendition.Asp")));
  const std::string id = std::to_string(Number("SELECT [Id] FROM [Finance_Vendition_Order]"));
  EXPECT_TRUE(Has(Get("/Vendition.Asp?Action=ShowVendition&Id=" + id), "5555555555555.55"));
  EXPECT_FALSE(Has(Get("/Vendition.Asp?Action=ShowVendition&Id=" + id), "5555555555555.549"));
}

TEST_F(TradeSaleHost, ThePagesNeedSignInAndTheMarkPaidLinkTheSameSite) {
  // A second browser on the same host that has not signed in; the fixture's browser_ keeps its
  // session.
  qv::testing::Browser stranger(host_);
  for (const char* path : {"/Vendition.Asp", "/Prepare.Asp?Action=Add"}) {
    auto answer = stranger.Get(path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 302) << path;
    EXPECT_EQ(answer->get_header_value("Location"), host::kLoginPage) << path;
  }
  // The answer is not looked at, but the sale must be stored, as the next line reads its id.
  Post("/Vendition.Asp?Action=SaveAdd", SaleForm("QLT1", "1"));
  const std::string id = std::to_string(Number("SELECT [Id] FROM [Finance_Vendition_Order]"));
  // This browser is signed in, so the foreign Referer is what the 403 answers, not a missing
  // session.
  auto forged = browser_.Get("/Vendition.Asp?Action=ChangeState&Id=" + id, {{"Referer", "http://elsewhere.example/"}});
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 403);
  // Still the 2 that SaleForm posted: the request was stopped before the sale was marked paid.
  EXPECT_EQ(Number("SELECT [State] FROM [Finance_Vendition_Order]"), 2);
}

TEST_F(TradeSaleHost, CraftedCodesOutsideTheirRangeAnswerTheirAlertsAndStoreNothing) {
  // Each case spoils one field of a form that would otherwise be stored. 99999999999 is past
  // 2147483647, the largest 32-bit integer, and ".5" is appended to an id that exists, so cutting
  // off the fraction would wrongly find a row.
  const struct {
    const char* field;
    std::string value;
    const char* message;
  } cases[] = {
      {"SellerId", "99999999999", "销售员类型错误!"},
      {"SellerId", std::to_string(seller_) + ".5", "销售员类型错误!"},
      {"State", "300", "单据状态类型错误!"},
      {"State", "-1", "单据状态类型错误!"},
      {"Mode", "300", "付款方式类型错误!"},
      {"Stock", std::to_string(main_) + ".5", "仓库类型错误!"},
      {"OrderTotal", "1000000000000000", "单据价格只能是数字!"},
      {"Price_1", "1000000000000000", "产品单价只能是数字!"},
  };
  for (const auto& c : cases) {
    FormFields form = SaleForm("QLT1", "1");
    for (auto& field : form) {
      if (field.first == c.field) field.second = c.value;
    }
    // A refused field leads back to the form. Some fields occur in two cases, so the field name in
    // a failure message narrows it down without always naming the value.
    EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", form), Alert(c.message, CueURL_Back))) << c.field;
  }
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Vendition_Order]"), 0);
  EXPECT_EQ(OnHand(main_), 5);
}

// A name the catalogue accepts can be bought, sold and moved; its markup characters are escaped on every page.
TEST_F(TradeSaleHost, AProductNamedWithMarkupCharactersIsAddedBoughtSoldAndShownEscaped) {
  // Of the markup characters &, < and > turn into entities, while # stays as it is.
  const std::string name = "A&B<1>#2", shown = "A&amp;B&lt;1&gt;#2";
  qv::testing::Seed seed(*database_);
  const int32_t sort = seed.Sort({.name = "电器", .parent = 0, .type = 1});
  const int32_t provider = seed.Provider({.name = "华通", .address = "杭州", .tel = "0571"});
  // The product names its provider by name, while the purchase below gives the provider's id; both
  // refer to the row seeded above.
  EXPECT_TRUE(Has(Post("/Product.asp?Action=SaveAdd", {{"Name", name}, {"BigSort", std::to_string(sort)}, {"BrandSort", "0"},
                                                        {"SeriesSort", "0"}, {"Provider", "华通"}}),
                  Alert("产品添加成功!", "Product.asp")));
  // The new product is not in any stock yet and the seeded television is missing from the list, so
  // the purchase form takes its names from the catalogue, unlike the sale form.
  EXPECT_TRUE(Has(Get("/Purchase.Asp?Action=Add"), "var Product_AutoStr =\"" + name + "\";"));
  EXPECT_TRUE(Has(Post("/Purchase.Asp?Action=SaveAdd",
                       {{"Coding", "QLT9"}, {"Orderdate", "2026-12-27"}, {"Provider", std::to_string(provider)},
                        {"Stock", std::to_string(branch_)}, {"Remark", ""}, {"OrderTotal", "300"}, {"Mode", "1"},
                        {"ProductName_1", name}, {"Price_1", "100"}, {"Number_1", "3"}, {"Total_1", "300"},
                        {"Remark_1", ""}, {"Product_Num", "1"}}),
                  Alert("进货单添加成功!", "Purchase.Asp")));
  // The purchase put 3 into the branch, so selling 2 there leaves 1, just enough for the transfer
  // that follows.
  FormFields sale = SaleForm("QLT10", "2");
  for (auto& field : sale) {
    if (field.first == "Stock") field.second = std::to_string(branch_);
    if (field.first == "ProductName_1") field.second = name;
  }
  EXPECT_TRUE(Has(Post("/Vendition.Asp?Action=SaveAdd", sale), Alert("添加成功!", "Vendition.Asp")));
  EXPECT_TRUE(Has(Post("/Prepare.Asp?Action=SaveAdd",
                       {{"Coding", "QLT11"}, {"Orderdate", "2026-12-27"}, {"OutStock", std::to_string(branch_)},
                        {"InStock", std::to_string(main_)}, {"Remark", ""}, {"ProductName_1", name}, {"Number_1", "1"},
                        {"Remark_1", ""}, {"Product_Num", "1"}}),
                  Alert("调配成功!", "Prepare.Asp")));
  // 3 bought, 2 sold and the last 1 moved. The name is bound as a parameter, and OnHand cannot be
  // used because it asks for televisions.
  EXPECT_EQ(Number("SELECT [Number] FROM [Stock_OnHand] WHERE [ProductName] = ? AND [StockId] = ?",
                   {Variant(name), Variant(main_)}),
            1);

  const std::string on_hand = Get("/ProductStock.asp");
  // The three cells are matched as one piece, which ties the count to this product and this stock.
  EXPECT_TRUE(Has(on_hand, "<td>" + shown + "</td>\r\n    <td>总库</td>\r\n    <td>1</td>")) << on_hand;
  const std::string id = std::to_string(Number("SELECT [Id] FROM [Finance_Vendition_Order]"));
  const std::string sold = Get("/Vendition.Asp?Action=ShowVendition&Id=" + id);
  EXPECT_TRUE(Has(sold, ">" + shown + "</td>")) << sold;
  // Finding the escaped form once would not show that the raw name is missing elsewhere on the
  // page, so that is checked separately.
  EXPECT_FALSE(Has(sold, name));
}

}  // namespace

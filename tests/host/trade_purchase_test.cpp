// Stocks, purchases and the stock on hand over HTTP, signed in (StockInfo.Asp, Purchase.Asp,
// ProductStock.asp): a stock added and shown, a purchase posted in code page 936 with its product
// rows (a removed and a blank row among them) that the list, the show page and the stock on hand then
// show, refused rows that store nothing, a post of 60,000 row fields refused at once, a used stock that
// cannot be deleted, and the sign-in and same-site gates in front of the pages.
#include <chrono>

#include <gtest/gtest.h>

#include "frame/database.h"
#include "frame/fun.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using qv::testing::Has;
using qv::testing::Text;

// Drives the stock and purchase pages through a signed-in browser and checks both what comes back,
// a page or an alert, and what the host left in the database, read over the test's own connection.
// A typical test adds a stock and a provider, takes PurchaseForm, changes some fields, appends
// rows with AddRow and posts the result. The tests share one host and one database, so SetUp
// empties the tables they count before each of them. Alert builds the expected script from a
// message and a destination, so a right message that leads to the wrong page fails too.
std::string Alert(std::string_view message, const Variant& mode) { return text_rules::CueBoxScript(message, mode); }

class TradePurchaseHost : public qv::testing::SignedInHost<TradePurchaseHost> {
 protected:
  static void SetUpTestSuite() { StartSignedIn("trade-purchase", qv::testing::SignedInAs::kAdministrator); }
  // The base SetUp has to be called from here, because it signs in the browser, which is new for
  // each test and starts without cookies. The tables cleared do not include the accounts, so the
  // sign-in still works.
  void SetUp() override {
    database_->ExecuteScript(
        "DELETE FROM [Finance_Stock_Name]; DELETE FROM [Provider_Main]; DELETE FROM [Finance_Purchase_Order]; "
        "DELETE FROM [Finance_Purchase_Product]; DELETE FROM [Stock_OnHand];");
    SignedInHost::SetUp();
  }

  std::string Get(const std::string& target) { return Text(browser_.Get(target)); }
  std::string Post(const std::string& target, const qv::testing::FormFields& fields) {
    return Text(browser_.Post(target, fields));
  }
  // Gives the first column of the first row, so it suits counts, MAX and tables known to hold a
  // single row.
  int32_t Number(const std::string& sql) { return database_->Query(sql)->Fields(0).CLng(); }
  // A stock added through its page; returns its id.
  int32_t AddStock(const std::string& coding, const std::string& name) {
    EXPECT_TRUE(Has(Post("/StockInfo.Asp?Action=SaveAdd", {{"Coding", coding}, {"Name", name}, {"Remark", ""}}),
                    Alert("[" + name + "]添加成功!", "StockInfo.Asp")));
    // The newest stock has the highest id. This holds because the tests add stocks one at a time,
    // with nothing else writing to the table.
    return Number("SELECT MAX([Id]) FROM [Finance_Stock_Name]");
  }
  // Seeded straight into the database, without a page, since providers are only a precondition
  // here.
  int32_t AddProvider() {
    return qv::testing::Seed(*database_).Provider({.name = "华通", .address = "杭州", .tel = "0571"});
  }
  qv::testing::FormFields PurchaseForm(int32_t provider, int32_t stock) {
    // A valid form without product rows. OrderTotal is independent of the rows added later: the
    // first test lists 2605 although its rows come to 3200.
    return {{"Coding", "QLT2026122734215250"}, {"Orderdate", "2026-12-27"}, {"Provider", std::to_string(provider)},
            {"Stock", std::to_string(stock)}, {"Remark", "月底进货"}, {"OrderTotal", "2605"}, {"Mode", "1"},
            {"Product_Num", "4"}};
  }
  // Appends the five fields of row n at the end of the form. The number in the field names, not
  // the place in the body, says which row they belong to.
  static void AddRow(qv::testing::FormFields& form, int n, const std::string& name, const std::string& price,
                     const std::string& number, const std::string& total) {
    const std::string i = std::to_string(n);
    form.insert(form.end(), {{"ProductName_" + i, name}, {"Price_" + i, price}, {"Number_" + i, number},
                             {"Total_" + i, total}, {"Remark_" + i, ""}});
  }
};

TEST_F(TradePurchaseHost, APostedPurchaseIsListedShownAndInStock) {
  const int32_t stock = AddStock("A1", "东仓");
  const int32_t provider = AddProvider();
  const std::string form = Get("/Purchase.Asp?Action=Add");
  // The option values are database ids, the same ones that PurchaseForm later posts as Stock and
  // Provider.
  EXPECT_TRUE(Has(form, "<option value=\"" + std::to_string(stock) + "\">东仓</option>")) << form;
  EXPECT_TRUE(Has(form, "<option value=\"" + std::to_string(provider) + "\">华通</option>"));
  EXPECT_TRUE(Has(form, "<script language=\"javascript\" src=\"/Script/Purchase_Add.Js\"></script>"));

  qv::testing::FormFields purchase = PurchaseForm(provider, stock);
  // Row 4 is posted ahead of row 1 on purpose, so that the order on the show page below can be
  // told apart from the order of posting.
  AddRow(purchase, 4, "冰箱", "2000", "1", "2000");
  AddRow(purchase, 1, "电视机", "1200", "1", "1200");
  AddRow(purchase, 3, "", "", "", "");  // row 2 was removed, row 3 left blank
  EXPECT_TRUE(Has(Post("/Purchase.asp?Action=SaveAdd", purchase), Alert("进货单添加成功!", "Purchase.Asp")));

  const std::string list = Get("/Purchase.Asp");
  EXPECT_TRUE(Has(list, ">QLT2026122734215250</a></td>\r\n    <td>东仓</td>\r\n    <td>华通</td>\r\n    <td>2605</td>"))
      << list;
  // No condition is needed: the table was emptied in SetUp and this test has saved a single order.
  const std::string id = std::to_string(Number("SELECT [Id] FROM [Finance_Purchase_Order]"));
  const std::string shown = Get("/Purchase.Asp?Action=ShowPurchase&Id=" + id);
  // The rows come back by row number, 1 before 4, although they were posted the other way round.
  EXPECT_LT(shown.find("value=\"电视机\""), shown.find("value=\"冰箱\""));
  EXPECT_TRUE(Has(shown, "value=\"月底进货\""));

  // The path is written in another letter case than elsewhere and must still be found. The product
  // name is sent as code page 936 bytes and matches part of a name: 电视 finds 电视机 and leaves out
  // 冰箱.
  const std::string on_hand = Get("/productstock.ASP?Action=QueryStock&ProductName=%B5%E7%CA%D3");
  EXPECT_TRUE(Has(on_hand, "<td>电视机</td>\r\n    <td>东仓</td>\r\n    <td>1</td>\r\n    <td>1200</td>")) << on_hand;
  EXPECT_FALSE(Has(on_hand, "<td>冰箱</td>"));
  EXPECT_TRUE(Has(on_hand, "value=\"电视\""));
}

// Going back to a saved purchase form and posting it again sends its stored number: the server refuses
// it in the write's transaction, and the stock is raised once.
TEST_F(TradePurchaseHost, ADoubledPostOfOneDocumentNumberIsRefusedAndRaisesTheStockOnce) {
  const int32_t stock = AddStock("A1", "东仓");
  qv::testing::FormFields purchase = PurchaseForm(AddProvider(), stock);
  AddRow(purchase, 1, "电视机", "1200", "10", "12000");
  const std::string first = Post("/Purchase.asp?Action=SaveAdd", purchase);
  EXPECT_TRUE(Has(first, std::string(kSavedMarkScript) + Alert("进货单添加成功!", "Purchase.Asp"))) << first;
  const std::string again = Post("/Purchase.asp?Action=SaveAdd", purchase);
  // Unlike the field errors, this refusal carries the saved mark and leads to the list instead of
  // back to the form, because the document is in fact stored.
  EXPECT_TRUE(Has(again, std::string(kSavedMarkScript) + Alert("单据编号已存在,请勿重复提交!", "Purchase.Asp")))
      << again;
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Purchase_Order]"), 1);
  // A second raise would make this 20.
  EXPECT_EQ(Number("SELECT [Number] FROM [Stock_OnHand]"), 10);
}

// Totals and row amounts are stored and listed as the form posts them: rounded exactly to four
// decimals, up to the top of the currency range.
TEST_F(TradePurchaseHost, TotalsAreStoredAndListedAsTypedToTheTopOfTheCurrencyRange) {
  const int32_t stock = AddStock("A1", "东仓");
  const int32_t provider = AddProvider();
  // A value halfway between two steps of 0.0001 goes to the even one: 0.00015 is 1.5 steps and
  // becomes 2, while 1.00005 is 10000.5 steps and becomes 10000, listed as 1 without trailing
  // zeros. The last two cases are the ends of a 64-bit integer counted in ten-thousandths.
  const struct {
    const char* total;
    const char* listed;
  } cases[] = {{"0.26", "0.26"},
               {"0.00015", "0.0002"},
               {"1.00005", "1"},
               {"5555555555555.55", "5555555555555.55"},
               {"922337203685477.5807", "922337203685477.5807"},
               {"-922337203685477.5808", "-922337203685477.5808"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    // Leaves the list with just the order of the current case, so the amount found below cannot
    // come from an earlier one.
    database_->ExecuteScript("DELETE FROM [Finance_Purchase_Order]; DELETE FROM [Finance_Purchase_Product];");
    qv::testing::FormFields purchase = PurchaseForm(provider, stock);
    for (auto& field : purchase) {
      if (field.first == "OrderTotal") field.second = c.total;
      if (field.first == "Coding") field.second = "QLT20261227" + std::to_string(++n);
    }
    // Price times number is 0.125, but the posted row amount is 0.13. The sum of 0.26 checked
    // below therefore shows that the posted amounts are stored; amounts worked out from the prices
    // would add up to 0.25.
    AddRow(purchase, 1, "电视机", "0.125", "1", "0.13");
    AddRow(purchase, 2, "冰箱", "0.125", "1", "0.13");
    EXPECT_TRUE(Has(Post("/Purchase.asp?Action=SaveAdd", purchase), Alert("进货单添加成功!", "Purchase.Asp")));
    const std::string list = Get("/Purchase.Asp");
    EXPECT_TRUE(Has(list, "<td>东仓</td>\r\n    <td>华通</td>\r\n    <td>" + std::string(c.listed) + "</td>")) << list;
    EXPECT_EQ(database_->Query("SELECT Sum([Total]) FROM [Finance_Purchase_Product]")->Fields(0).CDbl(), 0.26);
  }
  // One past either end is refused with the field's message, and nothing is stored.
  database_->ExecuteScript("DELETE FROM [Finance_Purchase_Order]; DELETE FROM [Finance_Purchase_Product];");
  // Each value lies 0.0001 outside the range. The third case has a valid total and puts the excess
  // in the row's price, which has a message of its own.
  const struct {
    const char *total, *price, *alert;
  } refused[] = {{"922337203685477.5808", "1", "单据价格只能是数字!"},
                 {"-922337203685477.5809", "1", "单据价格只能是数字!"},
                 {"1", "922337203685477.5808", "产品单价只能是数字!"}};
  for (const auto& c : refused) {
    qv::testing::FormFields purchase = PurchaseForm(provider, stock);
    for (auto& field : purchase) {
      if (field.first == "OrderTotal") field.second = c.total;
    }
    AddRow(purchase, 1, "电视机", c.price, "1", "1");
    EXPECT_TRUE(Has(Post("/Purchase.asp?Action=SaveAdd", purchase), Alert(c.alert, CueURL_Back))) << c.total;
  }
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Purchase_Order]"), 0);
}

TEST_F(TradePurchaseHost, RefusedFieldsAndRowsStoreNothing) {
  const int32_t stock = AddStock("A1", "东仓");
  const int32_t provider = AddProvider();
  // The cases fail at different stages: in the form's fields, in the product rows, and in the
  // database for stock 999. The changed fields are laid over a valid form, so an empty list leaves
  // the row as the cause.
  const struct {
    std::string row_name, number;
    qv::testing::FormFields changed;
    std::string alert;
  } cases[] = {
      {"电视机", "0", {}, Alert("产品数量只能是正整数!", CueURL_Back)},
      {"电视|机", "1", {}, Alert("产品名称中含有非法字符!", CueURL_Back)},
      // The form's fields are assigned first, in its order: the number is refused before the rows.
      {"电视机", "0", {{"Coding", "QLT-1"}}, Alert("单据编号只能是英文字母和数字", CueURL_Back)},
      {"电视机", "1", {{"Stock", ""}}, Alert("请选择收货仓库!", "Purchase.Asp")},
      // A stock that is no longer there: the procedure refuses it.
      {"电视机", "1", {{"Stock", "999"}}, kDatabaseErrorText},
  };
  for (const auto& c : cases) {
    qv::testing::FormFields form = PurchaseForm(provider, stock);
    for (const auto& [name, value] : c.changed) {
      for (auto& field : form) {
        // Replaced in place, which keeps the order of the fields. A name that the form does not
        // have would change nothing.
        if (field.first == name) field.second = value;
      }
    }
    AddRow(form, 1, c.row_name, "1200", c.number, "1200");
    EXPECT_TRUE(Has(Post("/Purchase.Asp?Action=SaveAdd", form), c.alert)) << c.alert;
  }
  // Product_Num still says 4 here, but no row fields follow, and that alone is refused.
  qv::testing::FormFields no_rows = PurchaseForm(provider, stock);
  EXPECT_TRUE(Has(Post("/Purchase.Asp?Action=SaveAdd", no_rows), Alert("请填写产品信息!", CueURL_Back)));
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Purchase_Order]"), 0);
  // Checked besides the orders because a saved purchase also raises the stock on hand; a refusal
  // must leave neither behind.
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Stock_OnHand]"), 0);
}

TEST_F(TradePurchaseHost, AStockIsChangedAndOnlyAnUnusedOneDeleted) {
  const int32_t used = AddStock("A1", "东仓");
  const int32_t unused = AddStock("B2", "西仓");
  // "a1" clashes with the stored "A1": codings are compared without regard to letter case, and the
  // message quotes the one typed.
  EXPECT_TRUE(Has(Post("/StockInfo.Asp?Action=SaveAdd", {{"Coding", "a1"}, {"Name", "北仓"}, {"Remark", ""}}),
                  Alert("添加失败:\\n该仓库编码[a1]已存在!", CueURL_Back)));
  const std::string form = Get("/StockInfo.Asp?Action=Modifi&Id=" + std::to_string(unused));
  EXPECT_TRUE(Has(form, "action=\"StockInfo.Asp?Action=ModifiSave&Id=" + std::to_string(unused) + "\"")) << form;
  // The remark is posted with a line break, which the list below must show as <br>.
  EXPECT_TRUE(Has(Post("/StockInfo.Asp?Action=ModifiSave&Id=" + std::to_string(unused),
                       {{"Coding", "B2"}, {"Name", "西仓二"}, {"Remark", "第一行\r\n第二行"}}),
                  Alert("[西仓二]修改成功!", "StockInfo.Asp")));
  EXPECT_TRUE(Has(Get("/StockInfo.Asp"), "<td>西仓二</td>\r\n    <td>第一行<br>第二行</td>"));

  qv::testing::FormFields purchase = PurchaseForm(AddProvider(), used);
  AddRow(purchase, 1, "电视机", "1200", "1", "1200");
  // The answer is not looked at here; the refused deletion below depends on this purchase having
  // been stored.
  Post("/Purchase.Asp?Action=SaveAdd", purchase);
  EXPECT_TRUE(Has(Get("/StockInfo.Asp?Action=Del&ID=" + std::to_string(used)), Alert("该仓库已有单据,不能删除!", CueURL_Back)));
  EXPECT_TRUE(Has(Get("/StockInfo.Asp?Action=Del&ID=" + std::to_string(unused)), Alert("删除成功!", "StockInfo.Asp")));
  // The one left is the used stock, since the other was reported as deleted.
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Stock_Name]"), 1);
}

TEST_F(TradePurchaseHost, APostOfSixtyThousandRowFieldsIsRefusedAtOnce) {
  qv::testing::FormFields purchase = PurchaseForm(AddProvider(), AddStock("A1", "东仓"));
  // 12000 rows of five fields make the 60000, far beyond the 30 rows a purchase may have.
  for (int n = 1; n <= 12000; ++n) AddRow(purchase, n, "a", "1", "1", "1");
  const std::string body = qv::testing::EncodeForm(purchase);
  // The body has to stay under the host's size limit. Above it, the size could be what gets the
  // post refused, and the row limit would go untested.
  ASSERT_LT(body.size(), host::HttpHost::kMaxPostBytes);
  // The clock starts after the body is encoded, so it measures the post and its answer. The bound
  // of 3 seconds is below the client's read timeout of 5.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(Has(Text(browser_.PostBody("/Purchase.Asp?Action=SaveAdd", body)), Alert("产品不能超过30行!", CueURL_Back)));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Purchase_Order]"), 0);
}

TEST_F(TradePurchaseHost, PagesNeedSignInAndWritesFromAnotherSiteAreRefused) {
  for (const char* path : {"/StockInfo.Asp", "/Purchase.Asp?Action=Add", "/ProductStock.asp"}) {
    // A new browser on the same host has no session cookie, so it is redirected, while browser_
    // stays signed in for the rest of the test.
    auto result = qv::testing::Browser(host_).Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 302) << path;
  }
  const int32_t stock = AddStock("A1", "东仓");
  // The client still adds its same-origin Sec-Fetch-Site header, so the refusal here has to come
  // from the Referer, and for the post below from the Origin.
  auto del = browser_.Get("/StockInfo.Asp?Action=Del&ID=" + std::to_string(stock), {{"Referer", "http://evil.example/"}});
  ASSERT_TRUE(del);
  EXPECT_EQ(del->status, 403);
  auto post = browser_.Post("/Purchase.Asp?Action=SaveAdd", PurchaseForm(AddProvider(), stock),
                            {{"Origin", "http://evil.example"}});
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 403);
  // The stock is still there, so the deletion was stopped before it ran and not merely answered
  // with 403.
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Stock_Name]"), 1);
}

// Ids are whole numbers within 32 bits and amounts fit a currency value: anything else is refused with
// the field's message, never rounded to another stock and never stored.
TEST_F(TradePurchaseHost, FractionalIdsAndAmountsBeyondTheCurrencyRangeAreRefused) {
  const int32_t stock = AddStock("A1", "东仓");
  AddStock("B2", "西仓");  // the stock that the id rounded up would name
  const int32_t provider = AddProvider();
  // The ids cover a fraction, an exponent, a tiny value and numbers beyond 32 bits, whose top is
  // 2147483647. 1E0 is refused although it equals 1, so the way an id is written counts as well as
  // its value. Stock, purchase, sale and transfer pages share the one message.
  for (const std::string& target :
       {"/StockInfo.Asp?Action=Del&ID=" + std::to_string(stock) + ".5", std::string("/StockInfo.Asp?Action=Del&ID=1E0"),
        std::string("/StockInfo.Asp?Action=Modifi&Id=1000000000000000"),
        std::string("/Purchase.Asp?Action=ShowPurchase&Id=0.0000001"), std::string("/Vendition.Asp?Action=ShowVendition&Id=1.5"),
        std::string("/Prepare.Asp?Action=ShowPrepare&ID=99999999999")}) {
    EXPECT_TRUE(Has(Get(target), Alert("ID只能是数字!", CueURL_Back))) << target;
  }
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Stock_Name]"), 2);

  // Just past the top of the currency range, which is 922337203685477.5807. The row total below
  // puts a 1 in front, giving 11000000000000000.
  const std::string huge = "1000000000000000";
  // Each case replaces one form field and sets the row's price and total. The last two put back
  // the valid stock, so the row amount is the one thing wrong.
  const struct {
    std::string field, value, price, total, alert;
  } cases[] = {
      {"Stock", std::to_string(stock) + ".5", "1200", "1200", Alert("仓库类型错误!", CueURL_Back)},
      {"Stock", "99999999999", "1200", "1200", Alert("仓库类型错误!", CueURL_Back)},
      {"Provider", std::to_string(provider) + ".5", "1200", "1200", Alert("供应商类型错误!", CueURL_Back)},
      {"OrderTotal", huge, "1200", "1200", Alert("单据价格只能是数字!", CueURL_Back)},
      {"OrderTotal", "-" + huge, "1200", "1200", Alert("单据价格只能是数字!", CueURL_Back)},
      {"Mode", "300", "1200", "1200", Alert("付款方式类型错误!", CueURL_Back)},
      {"Stock", std::to_string(stock), huge, "1200", Alert("产品单价只能是数字!", CueURL_Back)},
      {"Stock", std::to_string(stock), "1200", "1" + huge, Alert("产品金额只能是数字!", CueURL_Back)},
  };
  for (const auto& c : cases) {
    qv::testing::FormFields form = PurchaseForm(provider, stock);
    for (auto& field : form) {
      if (field.first == c.field) field.second = c.value;
    }
    AddRow(form, 1, "电视机", c.price, "1", c.total);
    EXPECT_TRUE(Has(Post("/Purchase.Asp?Action=SaveAdd", form), c.alert)) << c.field << " = " << c.value;
  }
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Finance_Purchase_Order]"), 0);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM [Stock_OnHand]"), 0);
  // After all the refusals the pages still answer: the second stock is listed, and the purchase
  // list is written out through the end of its table.
  EXPECT_TRUE(Has(Get("/StockInfo.Asp"), "<td>西仓</td>"));
  EXPECT_TRUE(Has(Get("/Purchase.Asp"), "</table>"));
}

}  // namespace

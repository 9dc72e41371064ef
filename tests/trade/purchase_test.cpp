// Purchase: each refusal of its properties with its message and destination, the one statement text
// that PurchaseAdd runs (and that the real procedure then stores), a refused list storing nothing,
// and the show that loads the view's names and the product rows.
#include <functional>

#include "frame/database.h"
#include "platform/row_array.h"
#include "tests/trade/document_fixture.h"
#include "trade/purchase.h"

namespace qv {
namespace {

// Exercises Purchase from its setters through its add to its show, against the fixture's database.
// Fill gives an object a complete form, PurchaseAdd turns those properties into one procedure
// call, and ShowPurchase reads the stored order back into a fresh object. Outcomes are checked on
// two sides: the alert text that AlertOf captures, and the rows and on-hand quantities that direct
// queries find. FileNames has to be set before any alert that leads to the page, because the
// expected destination is built from the same name.
constexpr const char* kPage = "Purchase.Asp";

class PurchaseTest : public testing::DocumentTest {
 protected:
  PurchaseTest() { purchase.FileNames(kPage); }
  int32_t AddProvider(const std::string& name) { return seed.Provider({.name = name}); }
  // Leaves only the provider, the stock and the list to the caller. Several values are
  // deliberately untidy so that the add can show what becomes of them: blanks around the number, a
  // date without leading zeros and a line break in the remark.
  void Fill(Purchase& p, int32_t provider, int32_t stock, const std::string& list) {
    p.FileNames(kPage);
    // Without its blanks the number has 19 characters, inside the limit of 20. It reads as "QLT",
    // the day 20260102 and 36000000 milliseconds, which is ten in the morning.
    p.Purchase_Coding(" QLT2026010236000000 ");
    p.Purchase_Date("2026-1-2");
    p.Purchase_ProviderID(Variant(std::to_string(provider)));
    p.Purchase_StockID(Variant(std::to_string(stock)));
    p.Purchase_Remark("到货\r\n验收");
    p.Purchase_Total("35.5");
    p.Purchase_PayMode("2");
    p.Purchase_ProductList(Variant(list));
  }
  Purchase purchase;
};

TEST_F(PurchaseTest, EachPropertyRefusesWithItsMessageAndDestination) {
  using Setter = std::function<void(const Variant&)>;
  // Each property name is shared by a setter with an argument and a getter without one. Wrapping
  // the setters in one function type lets the table below point at any of them.
  const Setter id = [&](const Variant& v) { purchase.Purchase_ID(v); };
  const Setter coding = [&](const Variant& v) { purchase.Purchase_Coding(v); };
  const Setter provider = [&](const Variant& v) { purchase.Purchase_ProviderID(v); };
  const Setter stock = [&](const Variant& v) { purchase.Purchase_StockID(v); };
  const Setter total = [&](const Variant& v) { purchase.Purchase_Total(v); };
  const Setter pay_mode = [&](const Variant& v) { purchase.Purchase_PayMode(v); };
  const Setter date = [&](const Variant& v) { purchase.Purchase_Date(v); };
  const Setter remark = [&](const Variant& v) { purchase.Purchase_Remark(v); };
  const Setter list = [&](const Variant& v) { purchase.Purchase_ProductList(v); };
  const char* bad_remark = R"(备注中含有['"-!=;:()@%*+/\-]等非法字符!)";
  // The rows fix the order of the checks as well as the texts. A stock of " " counts as missing,
  // but a date of three blanks is not trimmed, so it passes the empty check and fails the format
  // check. "00" is refused as zero, and a total may be zero or negative. The last accepted and
  // first refused lengths of the number are 20 and 21.
  const struct {
    const Setter* setter;
    Variant value;
    const char* message;  // null: accepted
    bool to_file_names;
  } cases[] = {
      {&id, " ", "ID为空", true},
      {&id, "x", "ID只能是数字!", false},
      {&id, "0", "ID无效!", false},
      {&coding, "", "请填写单据编号", false},
      {&coding, "QLT 1", "单据编号只能是英文字母和数字", false},
      {&coding, Variant(std::string(20, 'A')), nullptr, false},
      {&coding, Variant(std::string(21, 'A')), "单据编号的长度不能大于20字节", false},
      {&provider, "", "请选择供应商!", true},
      {&provider, "a", "供应商类型错误!", false},
      {&provider, "0", "请选择供应商!", false},
      {&stock, " ", "请选择收货仓库!", true},
      {&stock, "1,2", "仓库类型错误!", false},
      {&stock, "00", "请选择收货仓库", false},
      {&total, "", "请填写单据价格!", true},
      {&total, "1,000", "单据价格只能是数字!", false},
      {&total, "-3", nullptr, false},
      {&total, "0", nullptr, false},
      {&pay_mode, "", "请选择付款方式!", true},
      {&pay_mode, "cash", "付款方式类型错误!", false},
      {&pay_mode, "0", "请选择付款方式", false},
      {&pay_mode, "3", nullptr, false},
      {&date, "", "请填写单据日期!", false},
      {&date, "   ", "请正确填写时间格式", false},
      {&date, "2026-2-30", "请正确填写时间格式", false},
      {&date, "9:30", nullptr, false},
      {&remark, "a b", bad_remark, false},
      {&remark, "a\r\n\r\nb", bad_remark, false},
      {&remark, Variant(std::string(301, 'a')), "备注的长度不能大于300字节", false},
      {&list, "   ", "请填写产品信息!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.Text());
    if (!c.message) {
      // An accepted value must let the setter return normally, so the check is that nothing
      // stopped, not that some text is absent.
      EXPECT_FALSE(testing::Stops([&] { (*c.setter)(c.value); }));
    } else {
      EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), c.to_file_names ? To(kPage, c.message) : Back(c.message));
    }
  }
  // The date is kept as given; the other fields trimmed; the remark encoded.
  purchase.Purchase_Date(" 2026-1-2");
  EXPECT_EQ(purchase.Purchase_Date().Text(), " 2026-1-2");
  purchase.Purchase_StockID(" 4 ");
  EXPECT_EQ(purchase.Purchase_StockID().Text(), "4");
  // A single line break is accepted and stored as a tag, whereas the table's two breaks in a row
  // are refused.
  purchase.Purchase_Remark("一\n二");
  EXPECT_EQ(purchase.Purchase_Remark().Text(), "一<br>二");
}

TEST_F(PurchaseTest, AddRunsOneProcedureStatementThatStoresThePurchaseAndRaisesTheStock) {
  const int32_t provider = AddProvider("华通");
  const int32_t stock = AddStock("东仓");
  // A name with a comma, "@" and "=" survives the statement's literal.
  const std::string list = List({{"电视,A@1=2", "10", "3", "30", "第一台"}, {"遥控器", "5.5", "1", "5.5", ""}});
  Fill(purchase, provider, stock, list);
  // Started after the seeding and Fill, so that the count below covers the add alone.
  testing::StatementLog log;
  EXPECT_EQ(AlertOf([&] { purchase.PurchaseAdd(); }), Saved(kPage, "进货单添加成功!"));
  ASSERT_EQ(log.statements.size(), 1u);
  // Numbers stand bare and texts stand in quotes. The values are the ones the setters left behind:
  // the number without blanks, the remark already encoded, the date still as typed.
  EXPECT_EQ(log.statements[0], "[Insert_PurchaseOrder] @Coding='QLT2026010236000000',@ProviderID=" +
                                   std::to_string(provider) + ",@StockID=" + std::to_string(stock) +
                                   ",@Total=35.5,@PayMode=2,@OrderDate='2026-1-2',@Remark='到货<br>验收',@ProductList='" +
                                   list + "'");
  // The date reaches the statement as 2026-1-2 and is stored as 2026-01-02, so the procedure's
  // side normalizes it.
  EXPECT_EQ(Column("SELECT [Coding] || '|' || [Total] || '|' || [OrderDate] || '|' || [Remark] FROM "
                   "[Finance_Purchase_Order]")
                .Text(),
            "QLT2026010236000000|35.5|2026-01-02|到货<br>验收");
  EXPECT_EQ(Rows("Finance_Purchase_Product"), 2);
  // Neither product was on hand before, so the quantities are those of the list, 3 and 1. Finding
  // the first by its full name shows that the punctuation did not split it.
  EXPECT_EQ(OnHand("电视,A@1=2", stock), 3);
  EXPECT_EQ(OnHand("遥控器", stock), 1);
}

TEST_F(PurchaseTest, AListTheProcedureRefusesStoresNothingAndAnswersTheDatabaseErrorText) {
  const int32_t provider = AddProvider("华通");
  const int32_t stock = AddStock("东仓");
  // The apostrophe is doubled in the statement and undone by its literal; the procedure refuses it.
  Fill(purchase, provider, stock, List({{"电视", "10", "3", "30", ""}, {"Tom's", "1", "1", "1", ""}}));
  EXPECT_EQ(AlertOf([&] { purchase.PurchaseAdd(); }), kDatabaseErrorText);
  // The doubling is already in the property's value, so whoever reads the property after setting
  // it sees two apostrophes.
  EXPECT_NE(purchase.Purchase_ProductList().Text().find("Tom''s"), std::string::npos);
  EXPECT_EQ(Rows("Finance_Purchase_Order"), 0);
  EXPECT_EQ(Rows("Finance_Purchase_Product"), 0);
  EXPECT_EQ(Rows("Stock_OnHand"), 0);
}

TEST_F(PurchaseTest, ShowLoadsTheViewsNamesAndRowsAndKeepsADeletedProvidersPurchase) {
  const int32_t provider = AddProvider("华<通>");
  const int32_t stock = AddStock("东仓");
  Fill(purchase, provider, stock, List({{"电视", "10", "3", "30", "r1"}}));
  // A successful add answers with an alert too, so it runs inside AlertOf although the text is not
  // needed here.
  AlertOf([&] { purchase.PurchaseAdd(); });
  const int32_t id = Column("SELECT [Id] FROM [Finance_Purchase_Order]").CLng();
  // With the provider gone, the view must still return the order and leave the name empty. A join
  // that dropped the order would make the show below fail.
  Run("DELETE FROM [Provider_Main]");

  // A new object, so that nothing read below can be left over from Fill.
  Purchase shown;
  shown.FileNames(kPage);
  shown.Purchase_ID(Variant(std::to_string(id)));
  shown.ShowPurchase();
  // After a show the ID properties hold names, not numbers, and the pay mode holds its text, here
  // for mode 2.
  EXPECT_EQ(shown.Purchase_StockID().Text(), "东仓");
  EXPECT_EQ(shown.Purchase_ProviderID().Text(), "");
  EXPECT_EQ(shown.Purchase_PayMode().Text(), "支票");
  EXPECT_EQ(shown.Purchase_Total().Text(), "35.5");
  ASSERT_TRUE(shown.Arr_OrderProduct.IsRows());
  const RowArray& rows = shown.Arr_OrderProduct.Rows();
  // At takes the column first and the row second. The columns read are name, quantity, price,
  // amount and remark, an order that differs from the list's, where the price precedes the
  // quantity.
  EXPECT_EQ(rows.At(1, 0).Text() + "|" + rows.At(2, 0).Text() + "|" + rows.At(3, 0).Text() + "|" +
                rows.At(4, 0).Text() + "|" + rows.At(6, 0).Text(),
            "电视|3|10|30|r1");

  Purchase missing;
  missing.FileNames(kPage);
  missing.Purchase_ID("77");
  EXPECT_EQ(AlertOf([&] { missing.ShowPurchase(); }), Back("进货单不存在!"));
}

}  // namespace
}  // namespace qv

// Vendition's properties: each refusal with its message and destination (back, or to FileNames for
// the empty choices), the limits at their edges, and the forms the setters store.
#include <functional>

#include "tests/trade/document_fixture.h"
#include "trade/vendition.h"

namespace qv {
namespace {

// Destination expected for refusals marked to_file_names; the others go back.
constexpr const char* kPage = "Vendition.Asp";

// A text `count` double-byte characters wide (twice as many bytes).
std::string Wide(int count) {
  // The length rule counts each of these characters as two, so Wide(150) measures exactly 300, the
  // limit for a client name.
  std::string text;
  for (int i = 0; i < count; ++i) text += "客";
  return text;
}

class SalePropertiesTest : public testing::DocumentTest {
 protected:
  // Set before any property, because the refusals of empty choices lead to this page.
  SalePropertiesTest() { sale.FileNames(kPage); }
  Vendition sale;
};

TEST_F(SalePropertiesTest, EachPropertyRefusesWithItsMessageAndDestination) {
  using Setter = std::function<void(const Variant&)>;
  // Setter and getter share a name, so the lambdas select the setter and give the table one type
  // to point at.
  const Setter id = [&](const Variant& v) { sale.Vendition_ID(v); };
  const Setter coding = [&](const Variant& v) { sale.Vendition_Coding(v); };
  const Setter state = [&](const Variant& v) { sale.Vendition_State(v); };
  const Setter seller = [&](const Variant& v) { sale.Vendition_SellerID(v); };
  const Setter stock = [&](const Variant& v) { sale.Vendition_StockID(v); };
  const Setter total = [&](const Variant& v) { sale.Vendition_Total(v); };
  const Setter pay_mode = [&](const Variant& v) { sale.Vendition_PayMode(v); };
  const Setter date = [&](const Variant& v) { sale.Vendition_Date(v); };
  const Setter client = [&](const Variant& v) { sale.Vendition_Client(v); };
  const Setter remark = [&](const Variant& v) { sale.Vendition_Remark(v); };
  const Setter list = [&](const Variant& v) { sale.Vendition_ProductList(v); };
  const char* bad_client = R"(客户名称中含有['"-!=;:()@%*+/\-]等非法字符!)";
  const char* bad_remark = R"(备注中含有['"-!=;:()@%*+/\-]等非法字符!)";
  const struct {
    const Setter* setter;
    Variant value;
    // Never null in this table: each case is a refusal, and accepted values have a test of their
    // own.
    const char* message;
    // An empty choice leads to FileNames and a choice of "0" goes back, even where both carry the
    // same message, as with the seller.
    bool to_file_names;
  } cases[] = {
      {&id, "", "ID为空", true},
      {&id, "1a", "ID只能是数字!", false},
      {&id, " 0 ", "ID无效!", false},
      {&coding, "   ", "请填写单据编号", false},
      {&coding, "QLT-1", "单据编号只能是英文字母和数字", false},
      {&coding, Variant(std::string(21, 'A')), "单据编号的长度不能大于20字节", false},
      {&state, "", "请选择单据状态!", true},
      {&state, "paid", "单据状态类型错误!", false},
      {&state, "0", "请选择单据状态!", false},
      {&seller, "", "请选择销售员!", true},
      {&seller, "x", "销售员类型错误!", false},
      {&seller, "0", "请选择销售员!", false},
      {&stock, "", "请选择发货仓库!", true},
      {&stock, "A1", "仓库类型错误!", false},
      {&stock, "0", "请选择发货仓库", false},
      {&total, "", "请填写单据价格!", true},
      {&total, "1,5", "单据价格只能是数字!", false},
      {&pay_mode, "", "请选择付款方式!", true},
      {&pay_mode, "cash", "付款方式类型错误!", false},
      {&pay_mode, "0", "请选择付款方式", false},
      {&date, "", "请填写单据日期!", false},
      {&date, "   ", "请正确填写时间格式", false},
      {&date, "2026-2-30", "请正确填写时间格式", false},
      {&client, "A=B", bad_client, false},
      {&client, Variant(Wide(150) + "a"), "客户名称的长度不能大于300字节", false},
      {&remark, "a b", bad_remark, false},
      {&remark, "a\r\n\r\nb", bad_remark, false},
      {&remark, Variant(std::string(301, 'r')), "备注的长度不能大于300字节", false},
      {&list, "   ", "请填写产品信息!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Compares text and destination together. One sale object serves all the cases, so none may
    // depend on what an earlier one left.
    EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), c.to_file_names ? To(kPage, c.message) : Back(c.message));
  }
}

TEST_F(SalePropertiesTest, AcceptedValuesAreStoredInTheSetterForm) {
  // Right at the limit: 150 characters of two bytes each. The refusal test adds a single "a",
  // making 301.
  const std::string client = Wide(150);  // 300 bytes
  // All setters run inside one Stops call. The first refusal would end the batch, and the response
  // body printed on failure then names the property.
  const bool stopped = testing::Stops([&] {
    sale.Vendition_Coding(" QLT2026122734215250 ");
    // A negative total is accepted. It is kept as trimmed text, so the trailing zero of -12.50
    // survives.
    sale.Vendition_Total(" -12.50 ");
    sale.Vendition_State(" 2 ");
    // The time is accepted and kept in the property.
    sale.Vendition_Date("2026-12-27 10:30");
    sale.Vendition_Client(Variant(client));
    // One line break becomes <br>, whereas two in a row are refused in the test above.
    sale.Vendition_Remark("第一行\r\n第二行");
    // The setter trims the list but does not look at its form: "x" is no valid list and still
    // passes. A malformed list fails only when the sale is added.
    sale.Vendition_ProductList("  x  ");
  });
  ASSERT_FALSE(stopped) << fake.Body();
  EXPECT_EQ(sale.Vendition_Coding().Text(), "QLT2026122734215250");
  EXPECT_EQ(sale.Vendition_Total().Text(), "-12.50");
  EXPECT_EQ(sale.Vendition_State().Text(), "2");
  EXPECT_EQ(sale.Vendition_Date().Text(), "2026-12-27 10:30");
  EXPECT_EQ(sale.Vendition_Client().Text(), client);
  EXPECT_EQ(sale.Vendition_Remark().Text(), "第一行<br>第二行");
  EXPECT_EQ(sale.Vendition_ProductList().Text(), "x");
  // An empty client name is a sale without a named client.
  EXPECT_FALSE(testing::Stops([&] { sale.Vendition_Client(""); }));
}

}  // namespace
}  // namespace qv

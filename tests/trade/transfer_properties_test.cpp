// Prepare's properties: each refusal with its message and destination (back, or to FileNames for the
// empty stock choices), and the forms the setters store.
#include <functional>

#include "tests/trade/document_fixture.h"
#include "trade/prepare.h"

namespace qv {
namespace {

// Checks the setters of Prepare on their own, without running an operation. The table test gives a
// setter one bad value per case and compares the alert, and the other test sends good values
// through the setters and reads four of them back. FileNames is set in the fixture's constructor,
// because some refusals lead to that page and the expected alert contains its name.
constexpr const char* kPage = "Prepare.Asp";

class TransferPropertiesTest : public testing::DocumentTest {
 protected:
  TransferPropertiesTest() { transfer.FileNames(kPage); }
  Prepare transfer;
};

TEST_F(TransferPropertiesTest, EachPropertyRefusesWithItsMessageAndDestination) {
  using Setter = std::function<void(const Variant&)>;
  const Setter id = [&](const Variant& v) { transfer.Prepare_ID(v); };
  const Setter coding = [&](const Variant& v) { transfer.Prepare_Coding(v); };
  const Setter in_stock = [&](const Variant& v) { transfer.Prepare_InStockID(v); };
  const Setter out_stock = [&](const Variant& v) { transfer.Prepare_OutStockID(v); };
  const Setter date = [&](const Variant& v) { transfer.Prepare_Date(v); };
  const Setter remark = [&](const Variant& v) { transfer.Prepare_Remark(v); };
  const Setter list = [&](const Variant& v) { transfer.Prepare_ProductList(v); };
  const char* bad_remark = R"(备注中含有['"-!=;:()@%*+/\-]等非法字符!)";
  // The lengths 21 and 301 are one over the limits of 20 and 300. "00" is refused just as "0" is,
  // so a stock id is judged by its number, not its text.
  const struct {
    const Setter* setter;
    Variant value;
    const char* message;
    bool to_file_names;
  } cases[] = {
      {&id, "", "ID为空", true},
      {&id, "x", "ID只能是数字!", false},
      {&id, "0", "ID无效!", false},
      {&coding, "", "请填写单据编号", false},
      {&coding, "QLT 1", "单据编号只能是英文字母和数字", false},
      {&coding, Variant(std::string(21, '9')), "单据编号的长度不能大于20字节", false},
      // The receiving stock has its own words; the sending stock has the sale's.
      {&in_stock, "", "请选择收货仓库!", true},
      {&in_stock, "B", "仓库类型错误!", false},
      {&in_stock, "0", "请选择收货仓库", false},
      {&out_stock, "", "请选择发货仓库!", true},
      {&out_stock, "A", "仓库类型错误!", false},
      {&out_stock, "00", "请选择发货仓库", false},
      {&date, "", "请填写单据日期!", false},
      {&date, "27/12/2026", "请正确填写时间格式", false},
      {&remark, "a b", bad_remark, false},
      {&remark, "<b>", bad_remark, false},
      {&remark, Variant(std::string(301, 'r')), "备注的长度不能大于300字节", false},
      {&list, "", "请填写产品信息!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // An empty id or stock choice leads to the page from FileNames; an empty code, date or product
    // list goes back, as malformed values do.
    EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), c.to_file_names ? To(kPage, c.message) : Back(c.message));
  }
}

TEST_F(TransferPropertiesTest, AcceptedValuesAreStoredInTheSetterForm) {
  // All the setters share one Stops, so the first refusal skips the rest.
  const bool stopped = testing::Stops([&] {
    transfer.Prepare_Coding(" QLT1 ");
    transfer.Prepare_OutStockID(" 1 ");
    transfer.Prepare_InStockID("1");  // the same stock twice is the procedure's to judge
    transfer.Prepare_Date("2026-12-27");
    transfer.Prepare_Remark("调往\n分店");
    transfer.Prepare_ProductList(" x ");
  });
  // On failure the printed body holds the refusal's alert, which tells which setter stopped.
  ASSERT_FALSE(stopped) << fake.Body();
  EXPECT_EQ(transfer.Prepare_Coding().Text(), "QLT1");
  EXPECT_EQ(transfer.Prepare_OutStockID().Text(), "1");
  // A bare line feed is stored as <br>, and the other values read back here have lost their outer
  // blanks.
  EXPECT_EQ(transfer.Prepare_Remark().Text(), "调往<br>分店");
  EXPECT_EQ(transfer.Prepare_ProductList().Text(), "x");
}

}  // namespace
}  // namespace qv

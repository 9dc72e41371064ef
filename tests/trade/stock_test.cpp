// Finance (the stocks): the property tests on the untrimmed values (the remark tested encoded), the two
// duplicate counts of add and change, the trimmed stored values, the change of a missing stock, the
// delete through StockName_Del (refused for a stock that holds stock rows) and the show by position.
#include <functional>

#include "frame/database.h"
#include "tests/trade/document_fixture.h"
#include "trade/finance.h"

namespace qv {
namespace {

// Exercises the stock setters of Finance and its add, change, delete and show operations on the
// fixture's database. A refused setter and a finished add, change or delete end in an alert, which
// AlertOf captures for comparison with To, for alerts that lead to the page set by FileNames, or
// Back, for those that return to the form. The page name therefore goes in first, then the id
// where one is needed, then the fields, and the operation last.
constexpr const char* kPage = "StockInfo.Asp";

class StockTest : public testing::DocumentTest {
 protected:
  StockTest() { finance.FileNames(kPage); }
  // Leaves the id alone, so the change tests set StockName_ID themselves, before or after this
  // call.
  static void Fill(Finance& f, const char* coding, const char* name, const char* remark = "") {
    f.FileNames(kPage);
    f.StockName_Coding(coding);
    f.StockName_Name(name);
    f.StockName_Remark(remark);
  }
  Finance finance;
};

TEST_F(StockTest, PropertiesTestTheValuesAsGivenWithTheRemarkEncoded) {
  using Setter = std::function<void(const Variant&)>;
  const Setter id = [&](const Variant& v) { finance.StockName_ID(v); };
  const Setter name = [&](const Variant& v) { finance.StockName_Name(v); };
  const Setter coding = [&](const Variant& v) { finance.StockName_Coding(v); };
  const Setter remark = [&](const Variant& v) { finance.StockName_Remark(v); };
  const std::string bad_name = R"(仓库名称含有['"-!#=;:()@%*+/\-空格]等非法字符!请重新填写)";
  // Blank, & and < are not in this list, yet the cases below refuse them because the encoded text
  // is tested: < becomes &lt;, which brings in a semicolon.
  const std::string bad_remark = R"(仓库备注中含有['"-!=;:()@%*+/\-]等非法字符!)";
  std::string wide;  // 50 double-byte characters: 100 bytes
  // Each of these characters counts as two, so 50 x 2 = 100 just passes and one more letter makes
  // 101, which is refused.
  for (int i = 0; i < 50; ++i) wide += "仓";
  const struct {
    const Setter* setter;
    Variant value;
    std::string alert;  // empty: accepted
  } cases[] = {
      {&id, "", To(kPage, "ID为空")},
      {&id, "1a", Back("ID只能是数字!")},
      {&id, "0", Back("ID无效!")},
      {&id, " 7 ", ""},
      {&name, "", Back("请填写仓库名称")},
      {&name, "   ", Back("请填写仓库名称")},  // stored trimmed by the add, so blanks only name nothing
      {&name, "一号(东)", Back(bad_name)},
      {&name, "一号 #2", ""},
      {&name, Variant(wide), ""},
      {&name, Variant(wide + "a"), Back("仓库名称的长度不能大于100字节")},
      {&coding, "", Back("请填写仓库编号")},
      {&coding, "A-1", Back("仓库编号只能是英文字母和数字")},
      {&coding, "A 1", Back("仓库编号只能是英文字母和数字")},
      {&coding, Variant(std::string(101, 'A')), Back("仓库编号的长度不能大于100字节")},
      {&remark, "", ""},
      {&remark, "a b", Back(bad_remark)},
      {&remark, "a&b", Back(bad_remark)},
      {&remark, "a\"b", Back(bad_remark)},
      {&remark, "a'b", Back(bad_remark)},
      {&remark, "a<b", Back(bad_remark)},
      {&remark, "a>b", Back(bad_remark)},
      {&remark, "a\tb", Back(bad_remark)},
      {&remark, "a\r\n\r\nb", Back(bad_remark)},
      {&remark, Variant(std::string(301, 'a')), Back("仓库备注的长度不能大于300字节")},
  };
  for (const auto& c : cases) {
    // Several cases share one message, so the value is what tells a failing case apart.
    SCOPED_TRACE(c.value.Text());
    if (c.alert.empty()) {
      EXPECT_FALSE(testing::Stops([&] { (*c.setter)(c.value); }));
    } else {
      EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), c.alert);
    }
  }
  // A single line break is accepted and stored as <br>, while two in a row are refused in the
  // table above.
  finance.StockName_Remark("第一行\r\n第二行");
  EXPECT_EQ(finance.StockName_Remark().Text(), "第一行<br>第二行");
}

TEST_F(StockTest, AddRunsBothCountsAndStoresTheValuesTrimmed) {
  Fill(finance, "A1", "  东仓 ", "第一行\r\n第二行");
  EXPECT_EQ(AlertOf([&] { finance.AddStockName(); }), To(kPage, "[东仓]添加成功!"));
  // Joining the columns compares all three at once; a NULL in one of them would make the whole
  // text NULL and fail the check.
  EXPECT_EQ(Column("SELECT [Coding] || '|' || [Name] || '|' || [Remark] FROM [Finance_Stock_Name]").Text(),
            "A1|东仓|第一行<br>第二行");

  // Name and code both taken (the code in another case): the name's message only.
  Finance both;
  Fill(both, "a1", "东仓");
  EXPECT_EQ(AlertOf([&] { both.AddStockName(); }), Back("添加失败:\\n该仓库名称[东仓]已存在!"));
  Finance code;
  // The name is free here, so only the code can clash: a1 meets the stored A1, and the alert
  // repeats the code as it was entered.
  Fill(code, "a1", "西仓");
  EXPECT_EQ(AlertOf([&] { code.AddStockName(); }), Back("添加失败:\\n该仓库编码[a1]已存在!"));
  EXPECT_EQ(Rows("Finance_Stock_Name"), 1);
}

TEST_F(StockTest, ChangeKeepsItsOwnNameAndCodeAndRefusesAMissingStock) {
  AddStock("东仓");
  const int32_t west = AddStock("西仓");
  const std::string west_id = std::to_string(west);
  finance.StockName_ID(Variant(west_id));
  // The name, once trimmed, is the one this stock already has. The duplicate count has to leave
  // out the row being changed, or saving a stock under its own name would be refused.
  Fill(finance, "S2", "西仓 ", "r");
  EXPECT_EQ(AlertOf([&] { finance.ModifiStockName(); }), To(kPage, "[西仓]修改成功!"));
  EXPECT_EQ(Column("SELECT [Remark] FROM [Finance_Stock_Name] WHERE [Id] = ?", {Variant(west)}).Text(), "r");

  Finance taken;
  taken.FileNames(kPage);
  taken.StockName_ID(Variant(west_id));
  Fill(taken, "S2", "东仓");
  EXPECT_EQ(AlertOf([&] { taken.ModifiStockName(); }), Back("修改失败:\\n该仓库名称[东仓]已存在!"));

  Finance missing;
  missing.FileNames(kPage);
  missing.StockName_ID("99");
  // The name is not in use, so the refusal below can't come from the name count; the two rows left
  // show that the change did not insert one.
  Fill(missing, "S9", "北仓");
  EXPECT_EQ(AlertOf([&] { missing.ModifiStockName(); }), Back("该仓库不存在!"));
  EXPECT_EQ(Rows("Finance_Stock_Name"), 2);
}

TEST_F(StockTest, DeleteRefusesAStockThatDocumentsNameAndAnswersSuccessOtherwise) {
  const int32_t used = AddStock("东仓");
  const int32_t empty = AddStock("西仓");
  Hold("电视", used, 0);  // sold down to 0: a sale still names the stock

  finance.StockName_ID(Variant(std::to_string(used)));
  EXPECT_EQ(AlertOf([&] { finance.DelStockName(); }), Back("该仓库已有单据,不能删除!"));
  EXPECT_EQ(Rows("Finance_Stock_Name"), 2);
  // The on-hand row is still there with 0. No row at all would read as -1, as the transfer tests
  // show.
  EXPECT_EQ(OnHand("电视", used), 0);

  Finance other;
  other.FileNames(kPage);
  other.StockName_ID(Variant(std::to_string(empty)));
  EXPECT_EQ(AlertOf([&] { other.DelStockName(); }), To(kPage, "删除成功!"));
  EXPECT_EQ(AlertOf([&] { other.DelStockName(); }), To(kPage, "删除成功!"));  // gone already
  // The second delete found nothing and still reported success, so this count, not the alert,
  // shows that exactly one stock went.
  EXPECT_EQ(Rows("Finance_Stock_Name"), 1);
}

TEST_F(StockTest, ShowLoadsThePositionsWithTheRemarkStillEncoded) {
  seed.Stock({.coding = "B7", .name = "南仓", .remark = "a<br>b"});
  // The id is given as a number here, not as text, and has to select row 1 all the same.
  finance.StockName_ID(Variant(1.0));
  finance.ShowStockName();
  EXPECT_EQ(finance.StockName_Coding().Text(), "B7");
  EXPECT_EQ(finance.StockName_Name().Text(), "南仓");
  // Loading leaves the <br> as stored. The change form shows a line feed instead, so the decoding
  // belongs to the page.
  EXPECT_EQ(finance.StockName_Remark().Text(), "a<br>b");
  finance.StockName_ID("2");
  EXPECT_EQ(AlertOf([&] { finance.ShowStockName(); }), Back("该仓库不存在!"));
}

}  // namespace
}  // namespace qv

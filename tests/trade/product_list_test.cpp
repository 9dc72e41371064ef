// The product list text built from a posted add form: rows in the order of their numbers, blank and
// removed rows skipped, fields trimmed, each refused field with its alert, and the bound on the posted
// rows.
#include <chrono>

#include "database/trade_product_rows.h"
#include "tests/trade/document_fixture.h"
#include "trade/product_list.h"

namespace qv {
namespace {

using database::ProductRowShape;

// Each test fills the fixture's one fake request and then calls Build on it. Posted inputs add up
// within a test, so a second set of rows needs a FakeRequest of its own.
class ProductListTest : public testing::DocumentTest {
 protected:
  void Post(const std::string& key, const std::string& value) { fake.request().AddForm(key, value); }
  // Posts the five inputs of row n, named by suffix: row 2 gives ProductName_2, Price_2 and so on.
  // The total defaults to "1", so a row meant to be blank must pass an empty total as well.
  void PostRow(int n, const std::string& name, const std::string& price, const std::string& number,
               const std::string& total = "1", const std::string& remark = "") {
    const std::string i = std::to_string(n);
    Post("ProductName_" + i, name);
    Post("Price_" + i, price);
    Post("Number_" + i, number);
    Post("Total_" + i, total);
    Post("Remark_" + i, remark);
  }
  std::string Build(ProductRowShape shape = ProductRowShape::Priced) {
    return ProductListFromForm(fake.request(), shape);
  }
};

// Row 10 is posted before row 2 yet comes out after it, so the number in the input name decides
// the order. The quantity "02" stays as typed: values are trimmed but not rewritten as numbers.
TEST_F(ProductListTest, RowsComeInTheOrderOfTheirNumbersWithBlankRowsSkipped) {
  Post("Coding", "QLT1");
  PostRow(10, "冰箱", "2000", "1", "2000", "");
  PostRow(2, " 电视 ", " 1200.5 ", "02", "2401", " 客厅 ");
  PostRow(3, "", "", "", "", "");  // a row left empty
  Post("Product_Num", "10");       // rows 1 and 4 to 9 were removed: their inputs are absent
  EXPECT_EQ(Build(), List({{"电视", "1200.5", "02", "2401", "客厅"}, {"冰箱", "2000", "1", "2000", ""}}));
  // The same form read as transfer rows gives three fields a row; the posted prices and totals are
  // left out.
  EXPECT_EQ(Build(ProductRowShape::Transfer), List({{"电视", "02", "客厅"}, {"冰箱", "1", ""}}));
}

TEST_F(ProductListTest, NoRowGivesTheEmptyText) {
  Post("Product_Num", "0");
  EXPECT_EQ(Build(), "");
}

// Each case spoils one field of an otherwise good row, so the expected message can come from that
// field alone. The empty name is refused, not skipped as blank, because the row's other fields are
// filled.
TEST_F(ProductListTest, EachRefusedFieldAlertsItsMessageAndGoesBack) {
  const std::string wide(101, 'a');
  // Length is tested before range: 21 nines as a price give the length message, though they also
  // exceed the currency range. The quantity 1234567890 is refused although it would fit in 32
  // bits. The split literals such as "a\x1F" "b" are needed because b is a hex digit and would
  // otherwise join the escape.
  const struct {
    std::string name, price, number, total, remark;
    const char* message;
  } cases[] = {
      {"", "1", "1", "1", "", "请填写产品名称!"},
      {"Tom's", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a\"b", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a|b", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a##b", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a$b", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a@@b", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a#", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a\\b", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {"a\x1F" "b", "1", "1", "1", "", "产品名称中含有非法字符!"},
      {wide, "1", "1", "1", "", "产品名称的长度不能大于100字节"},
      {"电视", "", "1", "1", "", "产品单价只能是数字!"},
      {"电视", "1,200", "1", "1", "", "产品单价只能是数字!"},
      {"电视", std::string(21, '9'), "1", "1", "", "产品单价的长度不能大于20字节"},
      // Beyond the currency range a price or amount is no amount at all.
      {"电视", "1000000000000000", "1", "1", "", "产品单价只能是数字!"},
      {"电视", "-1000000000000000", "1", "1", "", "产品单价只能是数字!"},
      {"电视", "1", "1", "99999999999999999999", "", "产品金额只能是数字!"},
      {"电视", "1", "0", "1", "", "产品数量只能是正整数!"},
      {"电视", "1", "-1", "1", "", "产品数量只能是正整数!"},
      {"电视", "1", "1.5", "1", "", "产品数量只能是正整数!"},
      {"电视", "1", "1234567890", "1", "", "产品数量只能是正整数!"},
      {"电视", "1", "1", "x", "", "产品金额只能是数字!"},
      {"电视", "1", "1", "1", "a\x1E" "b", "产品备注中含有非法字符!"},
      {"电视", "1", "1", "1", wide, "产品备注的长度不能大于100字节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    testing::FakeRequest request;
    request.request().AddForm("ProductName_1", c.name);
    request.request().AddForm("Price_1", c.price);
    request.request().AddForm("Number_1", c.number);
    request.request().AddForm("Total_1", c.total);
    request.request().AddForm("Remark_1", c.remark);
    // The comparison starts at the size before the call, so the alert has to be the whole of what
    // the call wrote.
    const size_t before = request.Body().size();
    EXPECT_TRUE(testing::Stops([&] { ProductListFromForm(request.request(), ProductRowShape::Priced); }));
    EXPECT_EQ(request.Body().substr(before), Back(c.message));
  }
}

TEST_F(ProductListTest, MoreThanThirtyRowsAreRefusedAndTransferRowsNeedNoPrice) {
  // These rows are good one by one, so their count, one above kMaxProductRows, is the sole reason
  // for the refusal.
  for (int n = 1; n <= kMaxProductRows + 1; ++n) PostRow(n, "电视", "1", "1");
  EXPECT_EQ(AlertOf([&] { Build(); }), Back("产品不能超过30行!"));

  // With no Price, Total, Remark or Product_Num input posted, the row is still found by its name
  // input, and the absent remark reads as empty text.
  testing::FakeRequest transfer;
  transfer.request().AddForm("ProductName_1", "电视");
  transfer.request().AddForm("Number_1", "3");
  EXPECT_EQ(ProductListFromForm(transfer.request(), ProductRowShape::Transfer), List({{"电视", "3", ""}}));
}

TEST_F(ProductListTest, PostedRowsAreBoundedBeforeTheyAreReadAndReadInLinearTime) {
  // Blank rows up to the bound are skipped as ever.
  for (int n = 1; n <= kMaxPostedRows; ++n) {
    // Only row 7 is filled. The others still post five empty inputs each, so they count toward
    // kMaxPostedRows but not toward kMaxProductRows.
    const bool filled = n == 7;
    PostRow(n, filled ? "电视" : "", filled ? "1" : "", filled ? "2" : "", filled ? "2" : "");
  }
  EXPECT_EQ(Build(), List({{"电视", "1", "2", "2", ""}}));

  // 60,000 row inputs: refused at once (reading them field by field took half a minute).
  testing::FakeRequest flood;
  for (int n = 1; n <= 12000; ++n) {
    for (const char* field : {"ProductName_", "Price_", "Number_", "Total_", "Remark_"}) {
      flood.request().AddForm(field + std::to_string(n), "1");
    }
  }
  // The clock starts after the form is built, so the one-second bound covers the refusal alone.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(testing::Stops([&] { ProductListFromForm(flood.request(), ProductRowShape::Priced); }));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(flood.Body(), Back("产品不能超过30行!"));
}

}  // namespace
}  // namespace qv

// Maintain codes: the property tests as a table (the empty id leading to FileNames), the two
// duplicate counts without regard to case, a change of a missing code, and deletes that leave the
// fail codes naming the code as they are. Writes clear the lookup cache but keep the connection.
#include <functional>

#include "catalogue/product.h"
#include "frame/entity_lookup_cache.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

constexpr const char* kPage = "MaintainCode.asp";

// Insert writes straight to the table, with two different prices so that a mix-up of the two would
// show. Fill uses the setters instead, and leaves the id to the test.
class MaintainCodeTest : public testing::RecordTest {
 protected:
  MaintainCodeTest() { product.FileNames(kPage); }
  void Insert(const char* coding, const char* name) {
    seed.MaintainCode({.name = name, .coding = coding, .price = 10, .vip_price = 5});
  }
  // The parameters take the ordinary price before the VIP price. The defaults are values both
  // setters accept, for tests in which prices do not matter.
  static void Fill(Product& p, const char* coding, const char* name, const char* price = "12.5",
                   const char* vip_price = "0") {
    p.FileNames(kPage);
    p.MaintainCode_Coding(coding);
    p.MaintainCode_Name(name);
    p.MaintainCode_VipPrice(vip_price);
    p.MaintainCode_Price(price);
  }
  Product product;
};

TEST_F(MaintainCodeTest, PropertiesRefuseWithTheirMessagesAndOnlyTheEmptyIdLeadsToFileNames) {
  using Setter = std::function<void(const Variant&)>;
  // Named objects, because the cases hold pointers to them.
  const Setter id = [&](const Variant& v) { product.MaintainCode_ID(v); };
  const Setter coding = [&](const Variant& v) { product.MaintainCode_Coding(v); };
  const Setter name = [&](const Variant& v) { product.MaintainCode_Name(v); };
  const Setter price = [&](const Variant& v) { product.MaintainCode_Price(v); };
  const Setter vip_price = [&](const Variant& v) { product.MaintainCode_VipPrice(v); };
  std::string fifty_wide;  // 50 double-byte characters: 100 bytes of display width
  // In UTF-8 these 50 characters take 150 bytes, so the passing case below shows that the limit is
  // measured by width. One more letter makes 101 and is refused.
  for (int i = 0; i < 50; ++i) fifty_wide += "修";
  const struct {
    const Setter* setter;
    Variant value;
    // Holds the whole expected script, not just the message, because the destinations differ: the
    // empty id leads to the page, the other refusals go back.
    std::string alert;  // empty: the value passes
  } cases[] = {
      {&id, "", To(kPage, "代码ID为空")},
      {&id, "5a", Back("代码ID只能是数字!")},
      {&id, Variant(int16_t(0)), Back("代码ID无效!")},  // what RequestID gives for a missing key
      {&id, " 7 ", ""},
      {&coding, "", Back("请填写代码编号")},
      {&coding, "A-1", Back("编号只能是英文字母和数字")},
      {&coding, "A修", Back("编号只能是英文字母和数字")},
      {&coding, Variant(std::string(101, 'a')), Back("编号的长度不能大于100字节")},
      {&coding, Variant(std::string(100, 'a')), ""},
      {&name, "", Back("请填写代码名称")},
      {&name, "a=b", Back(R"(名称含有['"-!=;:()@%*+/\-]等非法字符!)")},
      {&name, Variant(fifty_wide + "a"), Back("名称的长度不能大于100字节")},
      {&name, Variant(fifty_wide), ""},
      {&price, "", Back("价格只能是数字!")},
      {&price, "1e3", Back("价格只能是数字!")},
      {&price, "1,000", Back("价格只能是数字!")},
      {&price, "-5", ""},
      {&vip_price, "", Back("价格只能是数字!")},
      {&vip_price, "$5", Back("价格只能是数字!")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.Text());
    // Passing means that the setter returns without stopping the request.
    if (c.alert.empty()) {
      EXPECT_FALSE(testing::Stops([&] { (*c.setter)(c.value); }));
    } else {
      EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), c.alert);
    }
  }
}

TEST_F(MaintainCodeTest, AddRefusesANameOrCodeInUseInAnyLetterCaseAndTheNameIsNamedFirst) {
  Insert("ABC", "换屏");
  Fill(product, "abc", "换屏");
  // Name and code both clash here, and the name is the one reported. The doubled backslash puts
  // the two characters \n into the script, where they become a line break in the alert.
  EXPECT_EQ(AlertOf([&] { product.MaintainCodeAdd(); }), Back("添加失败:\\n[换屏]维修名称已经存在!"));
  Product by_code;
  // The name is free this time, so the refusal comes from the code alone: abc against the stored
  // ABC.
  Fill(by_code, "abc", "换电池");
  EXPECT_EQ(AlertOf([&] { by_code.MaintainCodeAdd(); }), Back("添加失败:\\n[abc]维修编号已经存在!"));
  Product by_name_case;
  Insert("X1", "Screen");
  // The code X2 is free, so only the name can clash, and SCREEN matches Screen. The message
  // repeats the name as entered, not as stored.
  Fill(by_name_case, "X2", "SCREEN");
  EXPECT_EQ(AlertOf([&] { by_name_case.MaintainCodeAdd(); }), Back("添加失败:\\n[SCREEN]维修名称已经存在!"));
  // The two rows are the seeded ones; none of the refused adds wrote anything.
  EXPECT_EQ(Rows("MaintainCode"), 2);

  fake.application().Set(LookupCacheKey("Arr_MaintainCode_Info"), Variant("old"));
  Product fresh;
  // Price is -3 and VIP price 0.5: a negative and a fractional price both pass the setters and
  // must arrive unchanged.
  Fill(fresh, "B2", "换电池", "-3", "0.5");
  EXPECT_EQ(AlertOf([&] { fresh.MaintainCodeAdd(); }), To(kPage, "维修代码添加成功!"));
  // Joins the four columns into one text so that a single comparison covers them, including which
  // price went into which column.
  EXPECT_EQ(Column("SELECT [Name] || '|' || [Coding] || '|' || [Price] || '|' || [VipPrice] FROM [MaintainCode] "
                   "WHERE [Coding] = 'B2'")
                .Text(),
            "换电池|B2|-3|0.5");
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_MaintainCode_Info")).IsEmpty());
  // The connection lives in the same application store as the cached list, so clearing must remove
  // the list entry without emptying the store.
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsObject());
}

TEST_F(MaintainCodeTest, ChangeKeepsItsOwnNameAndCodeRefusesOthersAndAnswersNotFoundForAMissingCode) {
  Insert("A1", "换屏");
  Insert("B2", "换电池");
  product.MaintainCode_ID("1");
  // a1 differs from the stored A1 only in case, so it would clash with its own row if that row
  // were counted. The new spelling is what gets stored.
  Fill(product, "a1", "换屏", "30", "20");
  EXPECT_EQ(AlertOf([&] { product.MaintainCodeModifi(); }), To(kPage, "维修代码修改成功!"));
  EXPECT_EQ(Column("SELECT [Coding] || '|' || [Price] || '|' || [VipPrice] FROM [MaintainCode] WHERE [Id] = 1").Text(),
            "a1|30|20");

  const struct {
    const char* coding;
    const char* name;
    // Row 1 tries first the name of row 2 with its own code, then the code of row 2 with a free
    // name, so each check is met alone.
    const char* message;
  } taken[] = {{"A1", "换电池", "[换电池]维修名称已经存在!"}, {"B2", "新", "[B2]维修编号已经存在!"}};
  for (const auto& t : taken) {
    Product other;
    other.FileNames(kPage);
    other.MaintainCode_ID("1");
    Fill(other, t.coding, t.name);
    EXPECT_EQ(AlertOf([&] { other.MaintainCodeModifi(); }), Back(t.message));
  }

  Product missing;
  missing.FileNames(kPage);
  missing.MaintainCode_ID("9");
  Fill(missing, "Z9", "新");
  // Code and name are unused, so the answer can only come from the missing id.
  EXPECT_EQ(AlertOf([&] { missing.MaintainCodeModifi(); }), Back("该ID不存在!"));
  EXPECT_EQ(Rows("MaintainCode"), 2);
}

TEST_F(MaintainCodeTest, DeleteLeavesTheFailCodesThatNameItAndRefusesAMissingCode) {
  Insert("A1", "换屏");
  seed.FailCode({.name = "黑屏", .coding = "F1", .maintain_ids = "1"});
  product.MaintainCode_ID("1");
  EXPECT_EQ(AlertOf([&] { product.MaintainCodeDel(); }), To(kPage, "维修代码删除成功!"));
  EXPECT_EQ(Rows("MaintainCode"), 0);
  // The fail code's list still names id 1 although that maintain code is gone: the delete touches
  // just its own table.
  EXPECT_EQ(Column("SELECT [Maintain_Id] FROM [FailCode]").Text(), "1");
  EXPECT_EQ(AlertOf([&] { product.MaintainCodeDel(); }), Back("该ID不存在!"));
  // A new code never takes the deleted one's id, which the fail code still names.
  Fill(product, "A1", "换屏");
  // Called for its effect; the alert text is dropped, since the row check below tells whether the
  // add worked.
  AlertOf([&] { product.MaintainCodeAdd(); });
  // The table holds a single row now, so no Where is needed. Id 2 shows that id 1 was not handed
  // out again.
  EXPECT_EQ(Column("SELECT [Id] FROM [MaintainCode]").CLng(), 2);
}

TEST_F(MaintainCodeTest, OneLoadsTheRowIntoThePropertiesOrAnswersNotFound) {
  Insert("A1", "换屏");
  product.MaintainCode_ID(Variant(1.0));
  product.MaintainCodeOne();
  // The id went in as the double 1.0 and has to read back as "1", without a decimal part.
  EXPECT_EQ(product.MaintainCode_ID().Text(), "1");
  EXPECT_EQ(product.MaintainCode_Name().Text(), "换屏");
  EXPECT_EQ(product.MaintainCode_Coding().Text(), "A1");
  // Reads 10 and 5 back from the seeded row, which proves that the two prices are not swapped on
  // loading.
  EXPECT_EQ(product.MaintainCode_Price().Text(), "10");
  EXPECT_EQ(product.MaintainCode_VipPrice().Text(), "5");
  EXPECT_TRUE(product.Arr_MC.IsRows());
  // Moves the loaded object to an id without a row; the earlier load must not hide the miss.
  product.MaintainCode_ID("2");
  EXPECT_EQ(AlertOf([&] { product.MaintainCodeOne(); }), Back("该ID不存在!"));
}

}  // namespace
}  // namespace qv

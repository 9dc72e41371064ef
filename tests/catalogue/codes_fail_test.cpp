// Fail codes: the property tests as a table (the maintain-code list checked for its packing), the
// duplicate counts, the in-place save of a list that answers by closing the window, and changes and
// deletes of missing fail codes. Writes clear the lookup cache.
#include <functional>

#include "catalogue/product.h"
#include "frame/entity_lookup_cache.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

constexpr const char* kPage = "FailCode.asp";

class FailCodeTest : public testing::RecordTest {
 protected:
  // Set here for the tests that call the product without Fill, such as the delete, whose success
  // alert leads to this page.
  FailCodeTest() { product.FileNames(kPage); }
  // Writes the row directly, past the property rules and FailCodeAdd, so a test's starting rows do
  // not depend on the code under test. The tests count on ids running from 1 in the order of
  // insertion.
  void Insert(const char* coding, const char* name, const char* list) {
    seed.FailCode({.name = name, .coding = coding, .maintain_ids = list});
  }
  // Static, with the product as a parameter, so that it also serves the local objects of the
  // tests. It does not set FailCode_ID: a test of a change assigns that itself.
  static void Fill(Product& p, const char* coding, const char* name, const char* list) {
    p.FileNames(kPage);
    p.FailCode_Coding(coding);
    p.FailCode_Name(name);
    p.FailCode_MCList(list);
  }
  static std::string Closes(std::string_view message) {
    return text_rules::CueBoxScript(message, Variant(CueURL_Close));
  }
  Product product;
};

TEST_F(FailCodeTest, PropertiesRefuseWithTheirMessagesAndTheListMustBeIdsJoinedByBars) {
  using Setter = std::function<void(const Variant&)>;
  const Setter id = [&](const Variant& v) { product.FailCode_ID(v); };
  const Setter name = [&](const Variant& v) { product.FailCode_Name(v); };
  const Setter coding = [&](const Variant& v) { product.FailCode_Coding(v); };
  const Setter list = [&](const Variant& v) { product.FailCode_MCList(v); };
  const char* bad_list = "维修列表无效!";
  // Each text rule is tried empty, with a forbidden character and one byte over its limit of 100.
  // The list rows cover a bar at either end, a doubled bar, a blank, other separators and script
  // text; a single id without a bar is valid.
  const struct {
    const Setter* setter;
    Variant value;
    const char* message;  // null: the value passes
  } cases[] = {
      {&id, "", "代码ID为空"},  // back, unlike the maintain code's
      {&id, "x", "代码ID只能是数字!"},
      {&id, "0", "代码ID无效!"},
      {&name, "", "请填写故障代码名称"},
      {&name, "黑(屏)", R"(故障代码名称含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&name, Variant(std::string(101, 'n')), "故障代码名称的长度不能大于100字节"},
      {&coding, "", "请填写故障代码编号"},
      {&coding, "F_1", "故障代码编号只能是英文字母和数字"},
      {&coding, Variant(std::string(101, 'c')), "故障代码编号的长度不能大于100字节"},
      {&list, "", "请选择维修列表"},
      {&list, "1", nullptr},
      {&list, "12|3|456", nullptr},
      {&list, "1|", bad_list},
      {&list, "|1", bad_list},
      {&list, "1||2", bad_list},
      {&list, "1 |2", bad_list},
      {&list, "1,2", bad_list},
      {&list, "1$2", bad_list},
      {&list, "1@@2", bad_list},
      {&list, "1##2", bad_list},
      {&list, "');alert(1);('", bad_list},
      {&list, "1\"", bad_list},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.Text());
    if (!c.message) {
      EXPECT_FALSE(testing::Stops([&] { (*c.setter)(c.value); }));
    } else {
      // Every refusal is expected to go back although the fixture has set a page, which shows that
      // the empty id does not lead to FileNames either.
      EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), Back(c.message));
    }
  }
}

TEST_F(FailCodeTest, AddRefusesANameOrCodeInUseWithoutAPrefixAndStoresTheList) {
  Insert("F1", "黑屏", "1");
  const struct {
    const char* coding;
    const char* name;
    const char* message;
  } taken[] = {{"f1", "黑屏", "[黑屏]故障名称已经存在!"}, {"f1", "花屏", "[f1]故障编号已经存在!"}};
  // The first row collides in both name and code and expects the name's message, so the name is
  // tested before the code. The second has a free name and reaches the code test, where "f1"
  // matches the stored "F1": the comparison ignores case.
  for (const auto& t : taken) {
    Product p;
    Fill(p, t.coding, t.name, "1");
    EXPECT_EQ(AlertOf([&] { p.FailCodeAdd(); }), Back(t.message));
  }
  // A stale entry is planted so that the empty value at the end proves the add cleared it.
  fake.application().Set(LookupCacheKey("Arr_FailCode_Info"), Variant("old"));
  Product added;  // after the loop's objects, whose release cleared the thread's request context
  Fill(added, "F2", "花屏", "3|1");
  EXPECT_EQ(AlertOf([&] { added.FailCodeAdd(); }), Saved(kPage, "故障代码添加成功!"));
  // The list is stored in the order given, not sorted.
  EXPECT_EQ(Column("SELECT [Maintain_Id] FROM [FailCode] WHERE [Coding] = 'F2'").Text(), "3|1");
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_FailCode_Info")).IsEmpty());
}

TEST_F(FailCodeTest, ChangeKeepsItsOwnNameRefusesAnotherCodeAndAnswersNotFoundForAMissingFailCode) {
  Insert("F1", "黑屏", "1");
  Insert("F2", "花屏", "2");
  product.FailCode_ID("1");
  // Name and code equal those of row 1 itself, so the duplicate counts must leave out the row
  // being changed; otherwise no save could keep its name.
  Fill(product, "F1", "黑屏", "1|2");
  EXPECT_EQ(AlertOf([&] { product.FailCodeModifi(); }), Saved(kPage, "故障代码修改成功!"));
  EXPECT_EQ(Column("SELECT [Maintain_Id] FROM [FailCode] WHERE [Id] = 1").Text(), "1|2");

  Product other;
  other.FailCode_ID("1");
  // The name is free and the code belongs to row 2, so only the code test can refuse.
  Fill(other, "F2", "新", "1");
  EXPECT_EQ(AlertOf([&] { other.FailCodeModifi(); }), Back("[F2]故障编号已经存在!"));

  Product missing;
  missing.FailCode_ID("9");
  // Name and code are both unused, so no duplicate message can come before the one for the missing
  // id.
  Fill(missing, "F9", "新", "1");
  EXPECT_EQ(AlertOf([&] { missing.FailCodeModifi(); }), Back("该ID不存在!"));
}

TEST_F(FailCodeTest, TheInPlaceSaveReplacesTheListAndClosesTheWindowAlsoWhenTheFailCodeIsGone) {
  Insert("F1", "黑屏", "1");
  fake.application().Set(LookupCacheKey("Arr_FailCode_Info"), Variant("old"));
  product.FailCode_ID("1");
  // Only the id and the list are assigned: this save needs neither name nor code.
  product.FailCode_MCList("2|3");
  const std::string answer = AlertOf([&] { product.FailCode_ModifiMCList(); });
  EXPECT_EQ(answer, Closes("修改成功!请重新刷新当前页面!"));
  // Checks the literal end of the script, since the comparison above builds its expected text with
  // the same CueBoxScript helper family and would not show what the window does.
  EXPECT_TRUE(answer.ends_with("');window.close();</Script>"));
  EXPECT_EQ(Column("SELECT [Maintain_Id] FROM [FailCode] WHERE [Id] = 1").Text(), "2|3");
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_FailCode_Info")).IsEmpty());

  Product missing;
  missing.FailCode_ID("7");
  missing.FailCode_MCList("1");
  // The missing id closes the window as well, where FailCodeModifi goes back for the same message.
  EXPECT_EQ(AlertOf([&] { missing.FailCode_ModifiMCList(); }), Closes("该ID不存在!"));
  EXPECT_EQ(Rows("FailCode"), 1);
}

TEST_F(FailCodeTest, OneLoadsTheRowAndDeleteRefusesAFailCodeThatIsGone) {
  Insert("F1", "黑屏", "1|2");
  // A whole number held as a double passes the id rule just as the text "1" does.
  product.FailCode_ID(Variant(1.0));
  product.FailCodeOne();
  EXPECT_EQ(product.FailCode_Coding().Text(), "F1");
  EXPECT_EQ(product.FailCode_Name().Text(), "黑屏");
  EXPECT_EQ(product.FailCode_MCList().Text(), "1|2");

  EXPECT_EQ(AlertOf([&] { product.FailCodeDel(); }), To(kPage, "故障代码删除成功!"));
  EXPECT_EQ(Rows("FailCode"), 0);
  // The product still holds id 1 after the delete, so the same object now asks for a row that is
  // gone; the load that follows is refused for the same reason.
  EXPECT_EQ(AlertOf([&] { product.FailCodeDel(); }), Back("该ID不存在!"));
  EXPECT_EQ(AlertOf([&] { product.FailCodeOne(); }), Back("该ID不存在!"));
}

}  // namespace
}  // namespace qv

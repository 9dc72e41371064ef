// Provider: the property tests (the remark tested in its encoded form), the three-column duplicate
// rule, and the delete through the procedure Provider_Del.
#include <functional>

#include "frame/entity_lookup_cache.h"
#include "parties/provider.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// Sets the fields of a Provider one by one, then calls its add, change, delete or show method and
// compares the alert and the table with what is expected. A refused value or a finished write
// stops the call with an alert, which AlertOf catches: Back returns the user to where they came
// from, To leads to the page given through FileNames. FileNames must therefore be set before a
// write. New Provider objects are used where fields left from an earlier step could blur the
// result.
constexpr const char* kPage = "Provider.asp";

class ProviderTest : public testing::RecordTest {
 protected:
  ProviderTest() { provider.FileNames(kPage); }
  // Writes the row through the seed helper, past the setters and the duplicate rule, so the remark
  // is given already encoded.
  void Insert(const char* name, const char* address, const char* tel) {
    seed.Provider({.name = name, .address = address, .tel = tel, .remark = "a<br>b"});
  }
  // Sets all fields but the Id, which a change needs as well and its tests set afterwards. Fax and
  // mobile may be empty; name, address and telephone may not.
  void Fill(Provider& p, const char* name, const char* address, const char* tel) {
    p.FileNames(kPage);
    p.Provider_Name(name);
    p.Provider_Address(address);
    p.Provider_Tel(tel);
    p.Provider_Fax("");
    p.Provider_Mobile("");
    p.Provider_Remark("第一行\r\n第二行");
  }
  Provider provider;
};

TEST_F(ProviderTest, PropertiesRefuseWithTheirMessagesAndTheRemarkIsTestedEncoded) {
  using Setter = std::function<void(const Variant&)>;
  // The lambdas give all setters one type, so the table below can point at them.
  const Setter id = [&](const Variant& v) { provider.Provider_Id(v); };
  const Setter name = [&](const Variant& v) { provider.Provider_Name(v); };
  const Setter address = [&](const Variant& v) { provider.Provider_Address(v); };
  const Setter tel = [&](const Variant& v) { provider.Provider_Tel(v); };
  const Setter fax = [&](const Variant& v) { provider.Provider_Fax(v); };
  const Setter mobile = [&](const Variant& v) { provider.Provider_Mobile(v); };
  const Setter remark = [&](const Variant& v) { provider.Provider_Remark(v); };
  const char* bad_remark = R"(备注中含有['"-!=;:()@%*+/\-]等非法字符!)";
  // The long values are one byte over their limits: 61 for 60, 81 for 80 and 301 for 300. The four
  // short remarks hold none of the characters the message lists; they are refused for what
  // encoding makes of them.
  const struct {
    const Setter* setter;
    Variant value;
    const char* message;
  } cases[] = {
      {&id, "", "Id不能为空"},
      {&id, "a", "Id只能是数字!"},
      {&id, " 0 ", "Id无效!"},
      {&name, "", "请填写供应商名称!"},
      {&name, "a=b", R"(供应商名称含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&name, Variant(std::string(61, 'a')), "供应商名称的长度不能大于60字节"},
      {&address, "", "请填写供应商地址!"},
      {&address, "a:b", R"(供应商地址含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&address, Variant(std::string(81, 'a')), "供应商地址的长度不能大于80字节"},
      {&tel, "", "请填写电话号码!"},
      {&tel, "0571-1", "电话号码只能是数字!"},
      {&tel, "123456789012345", "电话号码长度错误,请重新填写!"},
      {&fax, "f", "传真号码只能是数字!"},
      {&fax, "123456789012345", "传真号码长度错误,请重新填写!"},
      {&mobile, "m", "移动电话号码只能是数字!"},
      {&mobile, "123456789012345", "移动电话长度错误,请重新填写!"},
      {&remark, "a b", bad_remark},
      {&remark, "a&b", bad_remark},
      {&remark, "a<b", bad_remark},
      {&remark, "a\n\nb", bad_remark},
      {&remark, Variant(std::string(301, 'a')), "备注的长度不能大于300字节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // AlertOf returns just what this call wrote, so the body need not be cleared between cases.
    EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), Back(c.message));
  }
  // A single line break is stored as "<br>" and counts its four bytes.
  const std::string half(148, 'a');
  // 148 + 4 + 148 gives exactly the 300 bytes allowed, so this also fixes the upper limit as still
  // accepted.
  EXPECT_FALSE(testing::Stops([&] { provider.Provider_Remark(Variant(half + "\r\n" + half)); }));
  EXPECT_EQ(provider.Provider_Remark().Text(), half + "<br>" + half);
}

TEST_F(ProviderTest, OnlyTheSameNameAddressAndTelephoneTogetherAreADuplicate) {
  Insert("华", "杭州", "1");
  Fill(provider, "华", "杭州", "1");
  // The doubled backslash puts the two characters \n into the script, where they break the line of
  // the message box.
  EXPECT_EQ(AlertOf([&] { provider.AddProvider(); }), Back("添加失败:\\n[华]已经存在!"));
  EXPECT_EQ(Rows("Provider_Main"), 1);

  Provider other;
  // Only the address differs from the stored row, which is enough to be accepted.
  Fill(other, "华", "宁波", "1");
  EXPECT_EQ(AlertOf([&] { other.AddProvider(); }), To(kPage, "[华]添加成功!"));
  // In SQL, joining with NULL gives NULL, so the expected text also proves that the empty fax and
  // mobile are stored as empty text.
  EXPECT_EQ(Column("SELECT [Fax] || '|' || [Mobile] || '|' || [Remark] FROM [Provider_Main] WHERE [Id] = 2").Text(),
            "||第一行<br>第二行");
}

TEST_F(ProviderTest, ChangeKeepingItsOwnTriplePassesAndAMissingProviderIsNotFound) {
  Insert("华", "杭州", "1");
  Fill(provider, "华", "杭州", "1");
  // The Id tells the duplicate rule which row is the provider's own; the same three values without
  // it were refused in the test above.
  provider.Provider_Id("1");
  EXPECT_EQ(AlertOf([&] { provider.ModifiProvider(); }), To(kPage, "[华]修改成功!"));
  EXPECT_EQ(Column("SELECT [Remark] FROM [Provider_Main] WHERE [Id] = 1").Text(), "第一行<br>第二行");

  Provider missing;
  // The name is new, so the duplicate rule cannot answer before the missing Id 4 is noticed.
  Fill(missing, "新", "杭州", "1");
  missing.Provider_Id("4");
  EXPECT_EQ(AlertOf([&] { missing.ModifiProvider(); }), Back("供应商不存在!"));
}

TEST_F(ProviderTest, DeleteRunsTheProcedureAndAlwaysAnswersSuccess) {
  Insert("华", "杭州", "1");
  // No row has Id 3, yet the answer is success; the row count shows that nothing was removed.
  provider.Provider_Id("3");
  EXPECT_EQ(AlertOf([&] { provider.DelProvider(); }), To(kPage, "删除成功!"));
  EXPECT_EQ(Rows("Provider_Main"), 1);
  provider.Provider_Id("1");
  EXPECT_EQ(AlertOf([&] { provider.DelProvider(); }), To(kPage, "删除成功!"));
  EXPECT_EQ(Rows("Provider_Main"), 0);
}

TEST_F(ProviderTest, ShowKeepsTheRemarkEncodedAndWritesClearTheLookupCache) {
  Insert("华", "杭州", "1");
  // The Id may be a number as well as text.
  provider.Provider_Id(Variant(1.0));
  provider.ShowProvider();
  EXPECT_EQ(provider.Provider_Address().Text(), "杭州");
  EXPECT_EQ(provider.Provider_Remark().Text(), "a<br>b");
  provider.Provider_Id("2");
  EXPECT_EQ(AlertOf([&] { provider.ShowProvider(); }), Back("供应商不存在!"));

  fake.application().Set(LookupCacheKey("Arr_ProductSort"), Variant("old"));
  Provider writer;
  Fill(writer, "新", "杭州", "2");
  // The alert itself is not compared; AlertOf is used because AddProvider stops when it is done.
  AlertOf([&] { writer.AddProvider(); });
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_ProductSort")).IsEmpty());
  // The connection is kept in the same application store as the cached lists, so clearing must
  // leave it in place.
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsObject());
}

}  // namespace
}  // namespace qv

// Seller and Maintenance, the twins: the same tests run on both, each with its table, page and words.
#include <functional>
#include <string_view>

#include "frame/entity_lookup_cache.h"
#include "parties/maintenance.h"
#include "parties/seller.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// Maps one set of names onto the members of each record class, so that a test written once against
// Twin<T> runs on both. The general template is only declared: adding a type to Twins without a
// specialization fails to compile.
template <class T>
struct Twin;

// kOtherTable names the partner's table, which the tests use to show that equal names clash within
// one table and not across the two.
template <>
struct Twin<Seller> {
  static constexpr const char* kTable = "Seller";
  static constexpr const char* kOtherTable = "MaintenanceMan";
  static constexpr const char* kPage = "Seller.asp";
  static constexpr const char* kWord = "销售员";
  // Plain functions wrap the properties because the class uses one name for setter and getter, as
  // with Seller_Name. They also share one signature, which lets the table of cases hold them as
  // function pointers.
  static void Id(Seller& s, const Variant& v) { s.Seller_ID(v); }
  static void Name(Seller& s, const Variant& v) { s.Seller_Name(v); }
  static void Tel(Seller& s, const Variant& v) { s.Seller_Tel(v); }
  static void Mobile(Seller& s, const Variant& v) { s.Seller_Mobile(v); }
  static void Remark(Seller& s, const Variant& v) { s.Seller_Remark(v); }
  static const Variant& NameOf(const Seller& s) { return s.Seller_Name(); }
  static void Add(Seller& s) { s.AddSeller(); }
  static void Del(Seller& s) { s.DelSeller(); }
  static void Modifi(Seller& s) { s.ModifiSeller(); }
  static void Show(Seller& s) { s.ShowSeller(); }
};

// Has to offer the same members with the same signatures as the Seller version. The table and page
// are called MaintenanceMan although the class is Maintenance.
template <>
struct Twin<Maintenance> {
  static constexpr const char* kTable = "MaintenanceMan";
  static constexpr const char* kOtherTable = "Seller";
  static constexpr const char* kPage = "MaintenanceMan.asp";
  static constexpr const char* kWord = "维修员";
  static void Id(Maintenance& s, const Variant& v) { s.Maintenance_ID(v); }
  static void Name(Maintenance& s, const Variant& v) { s.Maintenance_Name(v); }
  static void Tel(Maintenance& s, const Variant& v) { s.Maintenance_Tel(v); }
  static void Mobile(Maintenance& s, const Variant& v) { s.Maintenance_Mobile(v); }
  static void Remark(Maintenance& s, const Variant& v) { s.Maintenance_Remark(v); }
  static const Variant& NameOf(const Maintenance& s) { return s.Maintenance_Name(); }
  static void Add(Maintenance& s) { s.AddMaintenance(); }
  static void Del(Maintenance& s) { s.DelMaintenance(); }
  static void Modifi(Maintenance& s) { s.ModifiMaintenance(); }
  static void Show(Maintenance& s) { s.ShowMaintenance(); }
};

template <class T>
class StaffTest : public testing::RecordTest {
 protected:
  using W = Twin<T>;
  // The page name is set before any test runs because the alert for an empty id leads to it.
  // Records a test creates itself get it from Fill.
  StaffTest() { record.FileNames(W::kPage); }
  // Seeds a row directly, without the checks of the record class. Any table name other than
  // "Seller" goes to MaintenanceMan.
  void Insert(std::string_view table, const char* name) {
    const testing::StaffRow row{.name = name, .tel = "1", .mobile = "2", .remark = "r"};
    table == "Seller" ? this->seed.Seller(row) : this->seed.MaintenanceMan(row);
  }
  // Sets what Add and Modifi need except the id, which a test sets itself. Empty phone numbers are
  // allowed, and the remark uses a space, <, > and &, none of which is among the refused
  // characters.
  void Fill(T& r, const char* name) {
    r.FileNames(W::kPage);
    W::Name(r, name);
    W::Tel(r, "");
    W::Mobile(r, "");
    W::Remark(r, "新 备注<b>&");
  }
  std::string Word(const char* before, const char* after) { return before + std::string(W::kWord) + after; }
  T record;
};

using Twins = ::testing::Types<Seller, Maintenance>;
// Each test below is built once per type. Its fixture then depends on TypeParam, which is why
// inherited members are reached through this->.
TYPED_TEST_SUITE(StaffTest, Twins);

TYPED_TEST(StaffTest, PropertiesRefuseWithTheirMessagesAndOnlyAnEmptyIdGoesToFileNames) {
  using W = typename TestFixture::W;
  using Setter = void (*)(TypeParam&, const Variant&);
  const std::string bad_name =
      this->Word("", R"(姓名含有['"-!=;:()@%*+/\-]等非法字符!请重新填写)");
  const std::string empty_name = this->Word("请填写", "姓名");
  // The length cases sit one past their limits, 61 for the name and 201 for the remark. "0" is a
  // number and still refused, with a message of its own.
  const struct {
    Setter setter;
    Variant value;
    std::string message;
    bool to_file_names;
  } cases[] = {
      {W::Id, "", "ID为空", true},
      {W::Id, "x", "ID只能是数字!", false},
      {W::Id, "0", "ID无效!", false},
      {W::Name, "", empty_name, false},
      {W::Name, "a@b", bad_name, false},
      {W::Name, Variant(std::string(61, 'a')), "名称的长度不能大于60字节", false},
      {W::Tel, "1-2", "电话号码只能是数字,请重新填写", false},
      {W::Tel, "123456789012345", "电话号码长度错误,请重新填写", false},
      {W::Mobile, "x", "移动电话号码只能是数字,请重新填写", false},
      {W::Mobile, "123456789012345", "移动电话号码长度错误,请重新填写", false},
      {W::Remark, "it's", R"(备注含有['"-!=;:()@%*+/\-]等非法字符!请重新填写)", false},
      {W::Remark, Variant(std::string(201, 'a')), "备注的长度不能大于200字节", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // One record serves all cases, since each setter is expected to stop with its alert. AlertOf
    // returns what this call wrote, so earlier alerts do not mix in.
    EXPECT_EQ(this->AlertOf([&] { c.setter(this->record, c.value); }),
              c.to_file_names ? this->To(W::kPage, c.message) : this->Back(c.message));
  }
  // 200 bytes is the limit itself and passes, as does an empty phone number.
  EXPECT_FALSE(testing::Stops([&] {
    W::Remark(this->record, Variant(std::string(200, 'a')));
    W::Tel(this->record, "");
  }));
}

TYPED_TEST(StaffTest, TwoOfOneTableMayNotShareANameButOneOfEachTableMay) {
  using W = typename TestFixture::W;
  this->Insert(W::kTable, "Wang");
  // Differs from the stored Wang in case alone and still counts as the same name. The alert quotes
  // it as typed.
  this->Fill(this->record, "WANG");
  EXPECT_EQ(this->AlertOf([&] { W::Add(this->record); }), this->Back(this->Word("添加失败:\\n[WANG]", "已经存在!")));
  EXPECT_EQ(this->Rows(W::kTable), 1);

  this->Insert(W::kOtherTable, "Li");
  TypeParam other;
  this->Fill(other, "Li");
  EXPECT_EQ(this->AlertOf([&] { W::Add(other); }), this->To(W::kPage, "[Li]添加成功!"));
  // Joining the columns checks three in one query, and a NULL in any of them would make the whole
  // result NULL. The expected "||" thus shows that the phones were stored as empty strings, and
  // the remark was stored unescaped.
  EXPECT_EQ(this->Column("SELECT [Tel] || '|' || [Mobile] || '|' || [Remark] FROM [" + std::string(W::kTable) +
                         "] WHERE [Name] = 'Li'")
                .Text(),
            "||新 备注<b>&");
}

TYPED_TEST(StaffTest, ChangeKeepingItsNamePassesAndAMissingRowIsNotFound) {
  using W = typename TestFixture::W;
  this->Insert(W::kTable, "Wang");
  // The row with id 1 already bears this name, so the check for duplicates must leave out the row
  // being changed.
  this->Fill(this->record, "Wang");
  W::Id(this->record, "1");
  EXPECT_EQ(this->AlertOf([&] { W::Modifi(this->record); }), this->To(W::kPage, this->Word("[Wang]", "修改成功!")));

  TypeParam missing;
  this->Fill(missing, "Zhao");
  // The name Zhao is free and every field is valid, so the missing row 5 is the reason for the
  // refusal.
  W::Id(missing, "5");
  EXPECT_EQ(this->AlertOf([&] { W::Modifi(missing); }), this->Back(this->Word("该", "不存在!")));
}

TYPED_TEST(StaffTest, ChangeToAnotherOnesNameIsRefusedButToANameOfTheOtherTableSucceeds) {
  using W = typename TestFixture::W;
  this->Insert(W::kTable, "Wang");
  this->Insert(W::kTable, "Li");
  this->Insert(W::kOtherTable, "Zhao");
  // Row 2 tries to take the name of row 1, again in other letter case.
  this->Fill(this->record, "WANG");
  W::Id(this->record, "2");
  EXPECT_EQ(this->AlertOf([&] { W::Modifi(this->record); }), this->Back(this->Word("修改失败:\\n[WANG]", "已经存在!")));
  // The inner SELECT puts the rows in id order before they are joined, so the text shows which row
  // has which name.
  const std::string names =
      "SELECT group_concat([Name], '|') FROM (SELECT [Name] FROM [" + std::string(W::kTable) + "] ORDER BY [Id])";
  EXPECT_EQ(this->Column(names).Text(), "Wang|Li");

  TypeParam other;
  // Zhao exists in the other table alone, so row 2 may take it.
  this->Fill(other, "Zhao");
  W::Id(other, "2");
  EXPECT_EQ(this->AlertOf([&] { W::Modifi(other); }), this->To(W::kPage, this->Word("[Zhao]", "修改成功!")));
  EXPECT_EQ(this->Column(names).Text(), "Wang|Zhao");
}

TYPED_TEST(StaffTest, DeleteOfAMissingRowIsRefusedAndOfAnExistingOneSucceeds) {
  using W = typename TestFixture::W;
  this->Insert(W::kTable, "Wang");
  // Id 2 has no row; the row inserted above has id 1 and must survive the refused call for the
  // second delete to succeed.
  W::Id(this->record, "2");
  EXPECT_EQ(this->AlertOf([&] { W::Del(this->record); }), this->Back(this->Word("删除失败,该", "不存在!")));
  W::Id(this->record, "1");
  EXPECT_EQ(this->AlertOf([&] { W::Del(this->record); }), this->To(W::kPage, this->Word("", "删除成功!")));
  EXPECT_EQ(this->Rows(W::kTable), 0);
}

TYPED_TEST(StaffTest, WritesClearTheLookupCacheAndKeepTheConnection) {
  using W = typename TestFixture::W;
  // Both entries are filled first, so finding them empty shows that the write cleared them. A
  // write to either table drops both, while the connection kept in the same application store must
  // stay.
  this->fake.application().Set(LookupCacheKey("Arr_Seller_Info"), Variant("old"));
  this->fake.application().Set(LookupCacheKey("Arr_MaintenanceMan_Info"), Variant("old"));
  this->Fill(this->record, "Wang");
  // The returned text is ignored; AlertOf itself fails the test if Add does not stop.
  this->AlertOf([&] { W::Add(this->record); });
  EXPECT_TRUE(this->fake.application().Get(LookupCacheKey("Arr_Seller_Info")).IsEmpty());
  EXPECT_TRUE(this->fake.application().Get(LookupCacheKey("Arr_MaintenanceMan_Info")).IsEmpty());
  EXPECT_TRUE(this->fake.application().Get(kConnectionKey).IsObject());
}

TYPED_TEST(StaffTest, ShowLoadsTheRowByPosition) {
  using W = typename TestFixture::W;
  this->Insert(W::kTable, "Wang");
  // The id is given as a double here and as text elsewhere; both forms must find the row.
  W::Id(this->record, Variant(1.0));
  W::Show(this->record);
  EXPECT_EQ(W::NameOf(this->record).Text(), "Wang");
  W::Id(this->record, "3");
  // The id now points at no row, so the name loaded before must not pass for a result; Show stops
  // with an alert.
  EXPECT_EQ(this->AlertOf([&] { W::Show(this->record); }), this->Back(this->Word("该", "不存在!")));
}

}  // namespace
}  // namespace qv

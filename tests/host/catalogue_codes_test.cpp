// The maintain code and fail code hosting pages over HTTP, signed in (MaintainCode.asp, also reached
// as "MainTainCode.asp", and FailCode.asp): the sign-in gate in front of them, the Action dispatch with
// code page 936 posts assigned in form order, the fail code list's in-place save into its frame, the
// refusal of a packed list that is not ids, and the same-site check of deletes and saves.
#include <string>

#include <gtest/gtest.h>

#include "frame/fun.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using namespace qv::host;
using qv::testing::Browser;
using qv::testing::FormFields;
using qv::testing::Has;
using qv::testing::SignedInAs;
using qv::testing::Text;

// Drives the maintain code and fail code pages through a signed-in browser, comparing the answers
// with expected alerts and HTML and reading the database where the stored value itself matters.
// The tests share the server and its tables, so SetUp empties both tables before each test, and
// the tests then create their rows through the pages. Order matters inside a test: a fail code
// refers to maintain codes by id, so those must be added first.
class CatalogueCodesHost : public qv::testing::SignedInHost<CatalogueCodesHost> {
 protected:
  // A clerk's account is enough for every add, change and delete in these tests.
  static void SetUpTestSuite() { StartSignedIn("catalogue-codes", SignedInAs::kClerk); }
  void SetUp() override {
    // Several expectations rest on empty tables: the zero count after the refused writes, and the
    // fail code form's demand that a maintain code be added first.
    database_->ExecuteScript("DELETE FROM [MaintainCode]; DELETE FROM [FailCode];");
    SignedInHost::SetUp();
  }

  std::string Get(const std::string& target, httplib::Headers headers = {}) {
    return Text(browser_.Get(target, std::move(headers)));
  }
  std::string Post(const std::string& target, const FormFields& fields) { return Text(browser_.Post(target, fields)); }
  // Builds the script a page is expected to answer with. The mode is either the page to go to next
  // or one of the CueURL_ constants, so a test checks the message and the follow-up together.
  static std::string Alert(std::string_view message, const Variant& mode) {
    return text_rules::CueBoxScript(message, mode);
  }
  // The save's alert does not give the new id, so it is looked up by coding. A table name cannot
  // be bound as a parameter and is therefore joined into the SQL; callers pass fixed names.
  std::string IdOf(const std::string& table, const std::string& coding) {
    return database_->Query("SELECT [Id] FROM [" + table + "] WHERE [Coding] = ?", {Variant(coding)})->Fields(0).Text();
  }
  // Adds the row through the page, so each use also tests the save. The post goes to
  // "MainTainCode.asp" while the alert names "MaintainCode.asp": both spellings must reach the
  // same page. EXPECT is used because a fatal ASSERT cannot stand in a function that returns a
  // value.
  std::string AddMaintainCode(const std::string& coding, const std::string& name) {
    EXPECT_TRUE(Has(Post("/MainTainCode.asp?Action=SaveAdd",
                         {{"Coding", coding}, {"Name", name}, {"VipPrice", "0"}, {"Price", "80"}, {"Submit", " 添 加 "}}),
                    Alert("维修代码添加成功!", "MaintainCode.asp")));
    return IdOf("MaintainCode", coding);
  }
};

TEST_F(CatalogueCodesHost, WithoutSignInThePagesAndTheirWritesGoToTheSignInPage) {
  Browser stranger(host_);
  for (const char* target : {"/MaintainCode.asp", "/FailCode.asp?Action=Add", "/MainTainCode.asp?Action=SaveAdd"}) {
    auto answer = stranger.Post(target, {{"Coding", "A1"}, {"Name", "n"}, {"VipPrice", "0"}, {"Price", "0"}});
    ASSERT_TRUE(answer) << target;
    EXPECT_EQ(answer->status, 302) << target;
    EXPECT_EQ(answer->get_header_value("Location"), kLoginPage) << target;
  }
  // The posted fields would make an acceptable maintain code, so an empty table shows that the
  // sign-in gate stopped the save, not the form's own checks.
  EXPECT_EQ(database_->Query("SELECT COUNT(*) FROM [MaintainCode]")->Fields(0).CLng(), 0);
}

TEST_F(CatalogueCodesHost, MaintainCodesAreAddedListedChangedAndDeletedThroughTheirPageInAnyLetterCase) {
  // The form's first field is refused first, whatever order the post has.
  EXPECT_TRUE(Has(Post("/MaintainCode.asp?Action=SaveAdd", {{"Name", ""}, {"Coding", "A-1"}, {"Price", "x"}}),
                  Alert("编号只能是英文字母和数字", CueURL_Back)));
  const std::string id = AddMaintainCode("A1", "更换液晶屏");
  const std::string list = Get("/maintaincode.ASP");
  // The cells follow the order coding, name, VipPrice, Price, so 0 and 80 are the values
  // AddMaintainCode posted.
  EXPECT_TRUE(Has(list, "<a href=\"MaintainCode.asp?Action=Modifi&Id=" + id + "\">A1</a></td>\r\n"
                        "    <td>更换液晶屏</td>\r\n    <td>0</td>\r\n    <td>80</td>"))
      << list;
  EXPECT_TRUE(Has(Get("/MaintainCode.asp?Action=Add"), "name=\"AddMaintainCode\""));
  EXPECT_TRUE(Has(Get("/MaintainCode.Asp?Action=Modifi&Id=" + id), "id=\"Name\" value=\"更换液晶屏\""));

  // The same fields are posted with a good, an unknown and an empty Id, so the three different
  // answers depend on the Id alone. Coding stays "A1", which shows that a row may be saved again
  // under its own coding.
  const FormFields changed = {{"Coding", "A1"}, {"Name", "更换屏幕"}, {"VipPrice", "10"}, {"Price", "90"}};
  EXPECT_TRUE(Has(Post("/MainTainCode.asp?Action=ModifiSave&Id=" + id, changed),
                  Alert("维修代码修改成功!", "MaintainCode.asp")));
  // Joining the columns with "|" lets one comparison check both changed values.
  EXPECT_EQ(database_->Query("SELECT [Name] || '|' || [VipPrice] FROM [MaintainCode]")->Fields(0).Text(), "更换屏幕|10");
  EXPECT_TRUE(Has(Post("/MainTainCode.asp?Action=ModifiSave&Id=999", changed), Alert("该ID不存在!", CueURL_Back)));
  EXPECT_TRUE(Has(Post("/MainTainCode.asp?Action=ModifiSave&Id=", changed), Alert("代码ID为空", "MaintainCode.asp")));

  // Deletes are plain GET requests, so the same-site check has to cover them too. This one must
  // come before the real delete: the success that follows proves the refused request left the row
  // in place, and the repeat then finds no such id.
  auto foreign = browser_.Get("/MaintainCode.asp?Action=Del&ID=" + id, {{"Referer", "http://evil.example/x"}});
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
  EXPECT_TRUE(Has(Get("/MaintainCode.asp?Action=Del&ID=" + id), Alert("维修代码删除成功!", "MaintainCode.asp")));
  EXPECT_TRUE(Has(Get("/MaintainCode.asp?Action=Del&ID=" + id), Alert("该ID不存在!", CueURL_Back)));
  EXPECT_TRUE(Has(Get("/MaintainCode.asp"), "<b>无维修代码!</b>"));
}

TEST_F(CatalogueCodesHost, FailCodesCarryTheirMaintainCodeListAndTheListPageSavesOneInPlace) {
  EXPECT_TRUE(Has(Get("/FailCode.asp?Action=Add"), Alert("请先添加维修代码", "MaintainCode.asp")));
  const std::string screen = AddMaintainCode("A1", "换屏");
  const std::string battery = AddMaintainCode("B2", "换电池");
  const std::string add_page = Get("/FailCode.asp?Action=Add");
  // The count given to the script must match the two maintain codes just added.
  EXPECT_TRUE(Has(add_page, "var L_MC = 2;"));
  EXPECT_TRUE(Has(add_page, "<script language=\"javascript\" src=\"/Script/FailCode.Js\">"));

  // The list page pastes the stored list between quotes in an onclick call, so a value that closes
  // the quote would run as script. The save must therefore refuse anything that is not a list of
  // ids.
  EXPECT_TRUE(Has(Post("/FailCode.asp?Action=SaveAdd", {{"Coding", "F1"}, {"Name", "黑屏"}, {"SelectMC", "1');alert(1);('"}}),
                  Alert("维修列表无效!", CueURL_Back)));
  EXPECT_TRUE(Has(Post("/FailCode.asp?Action=SaveAdd", {{"Coding", "F1"}, {"Name", "黑屏"}, {"SelectMC", screen}}),
                  Alert("故障代码添加成功!", "FailCode.asp")));
  const std::string id = IdOf("FailCode", "F1");
  EXPECT_TRUE(Has(Get("/FailCode.asp"), "onclick=\"ModifiFC('F1','" + screen + "','" + id + "');\""));

  // A packed list is ids joined by "|": ids 4 and 5 would give "4|5".
  const std::string both = screen + "|" + battery;
  // The refused post carries the same list and Id as the accepted one after it, so only the
  // foreign Origin makes the difference.
  auto foreign = browser_.Post("/FailCode.asp?Action=SaveMCList&Id=" + id, {{"SelectMC", both}},
                               {{"Origin", "http://evil.example"}});
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
  EXPECT_TRUE(Has(Post("/FailCode.asp?Action=SaveMCList&Id=" + id, {{"SelectMC", both}}),
                  Alert("修改成功!请重新刷新当前页面!", CueURL_Close)));
  EXPECT_TRUE(Has(Get("/FailCode.asp"), "onclick=\"ModifiFC('F1','" + both + "','" + id + "');\""));
  EXPECT_TRUE(Has(Get("/FailCode.asp?Action=Modifi&Id=" + id),
                  "name=\"SelectMC\" type=\"text\" id=\"SelectMC\" value=\"" + both + "\""));

  EXPECT_TRUE(Has(Post("/FailCode.asp?Action=ModifiSave&Id=" + id, {{"Coding", "F1"}, {"Name", "花屏"}, {"SelectMC", battery}}),
                  Alert("故障代码修改成功!", "FailCode.asp")));
  // The list held both ids before this save and now holds the battery's alone: ModifiSave replaces
  // the stored list and does not add to it.
  EXPECT_EQ(database_->Query("SELECT [Name] || '|' || [Maintain_Id] FROM [FailCode]")->Fields(0).Text(), "花屏|" + battery);
  EXPECT_TRUE(Has(Get("/FailCode.asp?Action=Del&ID=" + id), Alert("故障代码删除成功!", "FailCode.asp")));
  EXPECT_TRUE(Has(Get("/FailCode.asp"), "<b>无故障,请添加</b>"));
}

TEST_F(CatalogueCodesHost, TheChooserScriptIsServed) {
  // The lower-case path must find the file that the add page names as "/Script/FailCode.Js". The
  // signature looked for has the same argument order as the onclick calls in the list: coding,
  // list, id.
  auto script = browser_.Get("/script/failcode.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->status, 200);
  EXPECT_TRUE(Has(script->body, "function ModifiFC(coding, list, id)"));
}

}  // namespace

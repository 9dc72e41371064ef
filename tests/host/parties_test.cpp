// The party hosting pages over HTTP (Client.asp, Seller.asp, MaintenanceMan.asp, Provider.asp): the
// Action dispatch with code page 936 posts, posted fields assigned in form order, the client search
// filter from fixed templates, page 2 of a search, client writes that empty the application, values
// with < > & shown back unchanged, and the same-site check of delete links.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/database.h"
#include "frame/fun.h"
#include "host/pages/pages.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using namespace qv::host;
using qv::testing::EncodeForm;
using qv::testing::FormFields;
using qv::testing::Has;
using qv::testing::TestHost;

// One host serves the whole suite, so what a test leaves in the database is still there for the
// next one. The tests act through the pages over HTTP and use database_ beside them to seed rows,
// look up ids and check what was really stored.
class PartiesHost : public ::testing::Test {
 protected:
  // Sign-in has its own tests; here every page is open (the host's default gate).
  static void SetUpTestSuite() { host_.Start("parties", [] { RegisterAllPages(); }); }
  static void TearDownTestSuite() { host_.Stop(); }
  // Emptying the four party tables first lets a test read back "the" row with no WHERE clause.
  // MaintainCode is not among them, so the tests that post to its page empty it themselves.
  void SetUp() override {
    database_ = TestHost::OpenDatabase();
    database_->ExecuteScript(
        "DELETE FROM [Client_Main]; DELETE FROM [Seller]; DELETE FROM [MaintenanceMan]; DELETE FROM [Provider_Main];");
  }

  // A request that gets no answer is recorded with EXPECT, since ASSERT can only be used in
  // functions that return void.
  static std::string Get(const std::string& target, const httplib::Headers& headers = {}) {
    auto result = host_.Client().Get(target, headers);
    EXPECT_TRUE(result) << target;
    return qv::testing::Text(result);
  }
  static std::string Post(const std::string& target, const FormFields& fields) {
    auto result = host_.Client().Post(target, EncodeForm(fields), "application/x-www-form-urlencoded");
    EXPECT_TRUE(result) << target;
    return qv::testing::Text(result);
  }
  // The expected script comes from CueBoxScript itself, so a check covers the message and the
  // mode, not the script's wording. The mode is the page to go to next, such as "Seller.asp", or
  // CueURL_Back for a refusal.
  static std::string Alert(std::string_view message, const Variant& mode) {
    return text_rules::CueBoxScript(message, mode);
  }
  // Takes the first column of the first row, so it serves for counts too. A query for an id
  // without a WHERE clause needs the table to hold exactly one row.
  int32_t Id(const std::string& sql) { return database_->Query(sql)->Fields(0).CLng(); }
  // Inserts directly, not through the page, which refuses a name that already exists; here many
  // clients may share one. Telephones count up from first_tel: 25 clients from 1000 get 1000 to
  // 1024, and the next call starts at 1000 again unless told otherwise.
  void AddClients(const std::string& name, int count, int first_tel = 1000) {
    for (int i = 0; i < count; ++i) {
      qv::testing::Seed(*database_).Client({.name = name, .tel = std::to_string(first_tel + i)});
    }
  }

  std::shared_ptr<ado::Connection> database_;
  static inline TestHost host_;
};

TEST_F(PartiesHost, SellerAndMaintenanceManThenAClientNamingBoth) {
  EXPECT_TRUE(Has(Post("/Seller.asp?Action=SaveAdd", {{"Name", "王销售"}, {"Tel", ""}, {"Mobile", "139"}, {"Remark", ""}}),
                  Alert("[王销售]添加成功!", "Seller.asp")));
  EXPECT_TRUE(Has(Post("/MaintenanceMan.asp?Action=SaveAdd", {{"Name", "李维修"}, {"Tel", "1"}, {"Mobile", ""}, {"Remark", "r"}}),
                  Alert("[李维修]添加成功!", "MaintenanceMan.asp")));
  // The client form posts ids, not names, so both rows must exist before the client is added.
  const std::string seller = std::to_string(Id("SELECT [Id] FROM [Seller]"));
  const std::string man = std::to_string(Id("SELECT [Id] FROM [MaintenanceMan]"));
  EXPECT_TRUE(Has(Post("/Client.asp?Action=SaveAdd", {{"Name", "甲公司"}, {"Address", "路1号"}, {"Tel", "123"}, {"Fax", ""},
                                                       {"Mobile", ""}, {"Seller", seller}, {"MaintenanceMan", man},
                                                       {"Submit", " 添 加 "}}),
                  Alert("[甲公司]添加成功", "Client.asp")));
  const std::string id = std::to_string(Id("SELECT [Id] FROM [Client_Main]"));
  const std::string form = Get("/Client.asp?Action=Modifi&Id=" + id);
  // The change form must preselect the stored seller and maintenance man. The match is on exact
  // text, with no blank between the closing quote and "selected".
  EXPECT_TRUE(Has(form, "<option value=\"" + seller + "\"selected>王销售</option>")) << form;
  EXPECT_TRUE(Has(form, "<option value=\"" + man + "\"selected>李维修</option>")) << form;
  EXPECT_TRUE(Has(Get("/Seller.asp"), ">王销售</a></td>"));
  EXPECT_TRUE(Has(Get("/MaintenanceMan.asp?Action=Add"), "name=\"AddMaintenance\""));
}

TEST_F(PartiesHost, PostedFieldsAreAssignedInTheOrderOfTheForm) {
  // Posted with the telephone first; the form's first field, the name, is refused first.
  const std::string answer = Post("/Client.asp?Action=SaveAdd", {{"Tel", "x"}, {"Name", ""}, {"Address", "a"}});
  EXPECT_TRUE(Has(answer, Alert("请填写姓名!", CueURL_Back))) << answer;
  // A word about the telephone here would mean that the posted order decided, or that checking
  // went on after the name was refused.
  EXPECT_FALSE(Has(answer, "电话号码"));
}

TEST_F(PartiesHost, TheSearchFilterTakesTypedTextOnlyAsLiteralText) {
  // The first two names hold the characters under test: a quote and a percent sign, then an
  // underscore. The third has none of them, so it shows up wrongly as soon as one acts as a
  // wildcard.
  AddClients("O'Brien 100%", 1);
  // Its telephone is 2000 while the other two have 1000, which lets the search by two keys below
  // tell it from 李三.
  AddClients("李_四", 1, 2000);
  AddClients("李三", 1);
  const struct {
    const char* query;  // the Name key, code page 936 escaped
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {"%25", {"O'Brien 100%"}, {"李三"}},
      {"'", {"O'Brien 100%"}, {"李三"}},
      {"_", {"李_四"}, {"李三"}},
      {"%C0%EE", {"李_四", "李三"}, {"O'Brien"}},
      {"x%27+Or+1%3D1+--", {}, {"李三", "O'Brien"}},
  };
  // Taken as a LIKE wildcard, "%" or "_" would also list 李三. The last query decodes to x' Or 1=1
  // --, which would list everybody if its quote ended the SQL text; as literal text it matches no
  // name.
  for (const auto& c : cases) {
    const std::string page = Get(std::string("/Client.asp?Name=") + c.query + "&Address=&Submit=+%B2%E9+%D5%D2+");
    EXPECT_FALSE(Has(page, kDatabaseErrorText)) << c.query;
    for (const std::string& name : c.shown) EXPECT_TRUE(Has(page, HtmlEscape(name) + "</a></td>")) << c.query;
    // Hidden names are looked for anywhere on the page, not just in a list cell, so this check is
    // the stricter of the two.
    for (const std::string& name : c.hidden) EXPECT_FALSE(Has(page, HtmlEscape(name))) << c.query;
  }
  // Both keys must hold at once: 李 alone matches two clients, and the telephone leaves one.
  const std::string by_two_keys = Get("/Client.asp?Name=%C0%EE&Tel=2000");
  EXPECT_TRUE(Has(by_two_keys, ">李_四</a>"));
  EXPECT_FALSE(Has(by_two_keys, ">李三</a>"));
}

TEST_F(PartiesHost, PageTwoOfASearchIsPageTwoOfTheSameSearch) {
  AddClients("甲", 25);
  AddClients("乙", 5);
  const std::string page = Get("/Client.asp?Name=%BC%D7&page=2");
  // 25 matches at 20 a page make two pages. All 30 clients would make two pages as well, so it is
  // the total of 25 that shows the filter still applies on page 2.
  EXPECT_TRUE(Has(page, "页次：2/2&nbsp;&nbsp;每页20 | 共有25")) << page;
  // The link back must carry the search key, escaped in code page 936 again, or page 1 would list
  // every client.
  EXPECT_TRUE(Has(page, "<a href='Client.asp?J=1&Name=%BC%D7&page=1'>"));
  EXPECT_FALSE(Has(page, ">乙</a>"));
}

TEST_F(PartiesHost, AClientWriteEmptiesTheApplicationAndTheNextRequestOpensTheConnectionAgain) {
  AddClients("甲", 1);
  const std::string id = std::to_string(Id("SELECT [Id] FROM [Client_Main]"));
  EXPECT_TRUE(Has(Get("/Client.asp?Action=Del&ID=" + id), Alert("客户删除成功!", "Client.asp")));
  // The same id again: the row is gone, and the answer must be the page's own message. This
  // request is the first after the write emptied the application, so it also depends on the
  // connection being opened anew.
  EXPECT_TRUE(Has(Get("/Client.asp?Action=Del&ID=" + id), Alert("删除失败,该客户不存在!", CueURL_Back)));
  EXPECT_TRUE(Has(Get("/Client.asp"), "无客户信息"));
}

TEST_F(PartiesHost, TextWithMarkupCharactersComesBackUnchangedThroughTheChangeForm) {
  const FormFields fields = {{"Name", "A&B <Co>"}, {"Address", "<i>路<b> & 号"}, {"Tel", "123"},
                             {"Fax", ""},          {"Mobile", ""},                 {"Seller", "0"},
                             {"MaintenanceMan", "0"}};
  Post("/Client.asp?Action=SaveAdd", fields);
  const std::string id = std::to_string(Id("SELECT [Id] FROM [Client_Main]"));
  const std::string list = Get("/Client.asp");
  // Each character is escaped exactly once; a second pass would give &amp;amp; here.
  EXPECT_TRUE(Has(list, ">A&amp;B &lt;Co&gt;</a></td>")) << list;
  EXPECT_TRUE(Has(list, "<td>&lt;i&gt;路&lt;b&gt; &amp; 号</td>"));
  const std::string form = Get("/Client.asp?Action=Modifi&Id=" + id);
  EXPECT_TRUE(Has(form, "value=\"A&amp;B &lt;Co&gt;\""));
  // The browser posts the decoded values back; saving unchanged keeps them as they were.
  EXPECT_TRUE(Has(Post("/Client.asp?Action=ModifiSave&Id=" + id, fields), Alert("[A&B <Co>]修改成功!", "Client.asp")));
  // Reads the row itself, because the pages show only escaped text. Had the form's escaped value
  // been saved, the name would now hold &amp; in place of &.
  EXPECT_EQ(database_->Query("SELECT [Name] || '|' || [Address] FROM [Client_Main]")->Fields(0).Text(),
            "A&B <Co>|<i>路<b> & 号");

  Post("/Seller.asp?Action=SaveAdd", {{"Name", "王"}, {"Tel", ""}, {"Mobile", ""}, {"Remark", "<b>a & b<b>"}});
  const std::string seller = std::to_string(Id("SELECT [Id] FROM [Seller]"));
  EXPECT_TRUE(Has(Get("/Seller.asp?Action=Modifi&Id=" + seller), ">&lt;b&gt;a &amp; b&lt;b&gt;</textarea>"));
}

TEST_F(PartiesHost, ProviderPagesAnswerOnTheirRelativeKeys) {
  EXPECT_TRUE(Has(Post("/Provider.asp?Action=SaveAdd", {{"Name", "华通"}, {"Address", "杭州"}, {"Tel", "0571"},
                                                         {"Fax", ""}, {"Mobile", ""}, {"Remark", "第一行\r\n第二行"}}),
                  Alert("[华通]添加成功!", "Provider.asp")));
  const std::string id = std::to_string(Id("SELECT [Id] FROM [Provider_Main]"));
  // The action starts with "?", so the browser posts back to whichever page served the form.
  EXPECT_TRUE(Has(Get("/Provider.asp?Action=Modifi&Id=" + id), "action=\"?Action=ModifiSave&ID=" + id + "\""));
  // Only the address and remark change. Keeping the name must not count as a duplicate of the
  // provider's own row.
  EXPECT_TRUE(Has(Post("/Provider.asp?Action=ModifiSave&ID=" + id,
                       {{"Name", "华通"}, {"Address", "宁波"}, {"Tel", "0571"}, {"Fax", ""}, {"Mobile", ""}, {"Remark", ""}}),
                  Alert("[华通]修改成功!", "Provider.asp")));
  // The fields are the valid ones from the save above, so only the unknown id can cause the
  // refusal.
  EXPECT_TRUE(Has(Post("/Provider.asp?Action=ModifiSave&ID=999",
                       {{"Name", "华通"}, {"Address", "宁波"}, {"Tel", "0571"}, {"Fax", ""}, {"Mobile", ""}, {"Remark", ""}}),
                  Alert("供应商不存在!", CueURL_Back)));
  EXPECT_TRUE(Has(Get("/Provider.asp?Action=Del&ID=" + id), Alert("删除成功!", "Provider.asp")));
  EXPECT_TRUE(Has(Get("/Provider.asp"), "无供应商信息"));
}

TEST_F(PartiesHost, DeleteLinksFromAnotherSiteAreRefused) {
  AddClients("甲", 1);
  const std::string id = std::to_string(Id("SELECT [Id] FROM [Client_Main]"));
  for (const char* page : {"/Client.asp", "/Seller.asp", "/MaintenanceMan.asp", "/Provider.asp"}) {
    // Calls the client directly because the Get helper returns only the page text, and the status
    // is what matters here.
    auto result = host_.Client().Get(std::string(page) + "?Action=Del&ID=" + id, {{"Referer", "http://evil.example/"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403) << page;
  }
  // The first link named this client's real id, so the row's survival shows that the refusal came
  // before the delete ran.
  EXPECT_EQ(Id("SELECT COUNT(*) FROM [Client_Main]"), 1);
}

// Names are stored without blanks at their ends, so a name with blanks at its ends is the stored one
// (each form's first field is its name).
TEST_F(PartiesHost, NamesWithBlanksAtTheirEndsAreRefusedAsDuplicates) {
  // SetUp leaves this table alone, and a leftover code or name would upset the counts below.
  database_->ExecuteScript("DELETE FROM [MaintainCode];");
  const struct {
    const char* page;
    FormFields first, padded;
    const char* duplicate;
    const char* table;
  } cases[] = {
      {"/Seller.asp", {{"Name", "王销售"}, {"Tel", ""}, {"Mobile", ""}, {"Remark", ""}},
       {{"Name", " 王销售 "}, {"Tel", ""}, {"Mobile", ""}, {"Remark", ""}}, "添加失败:\\n[王销售]销售员已经存在!", "Seller"},
      {"/MaintenanceMan.asp", {{"Name", "李维修 "}, {"Tel", ""}, {"Mobile", ""}, {"Remark", ""}},
       {{"Name", "李维修"}, {"Tel", ""}, {"Mobile", ""}, {"Remark", ""}}, "添加失败:\\n[李维修]维修员已经存在!",
       "MaintenanceMan"},
      {"/Client.asp", {{"Name", "甲公司"}, {"Address", "a"}, {"Tel", "1"}, {"Fax", ""}, {"Mobile", ""}},
       {{"Name", "甲公司  "}, {"Address", "a"}, {"Tel", "1"}, {"Fax", ""}, {"Mobile", ""}}, "添加失败:\\n[甲公司]已经存在!",
       "Client_Main"},
      {"/Provider.asp", {{"Name", "华通"}, {"Address", "a"}, {"Tel", "1"}}, {{"Name", " 华通"}, {"Address", "a"}, {"Tel", "1"}},
       "添加失败:\\n[华通]已经存在!", "Provider_Main"},
      {"/MaintainCode.asp", {{"Name", "清洗滤网"}, {"Coding", "C1"}, {"Price", "1"}, {"VipPrice", "1"}},
       {{"Name", "清洗滤网 "}, {"Coding", "C2"}, {"Price", "1"}, {"VipPrice", "1"}}, "添加失败:\\n[清洗滤网]维修名称已经存在!",
       "MaintainCode"},
  };
  // The blanks are in the second post in most rows, but for MaintenanceMan they are in the first,
  // which tests trimming on storing. The two MaintainCode posts use different codings, C1 and C2,
  // so only the name can clash.
  for (const auto& c : cases) {
    const std::string add = std::string(c.page) + "?Action=SaveAdd";
    Post(add, c.first);
    EXPECT_TRUE(Has(Post(add, c.padded), Alert(c.duplicate, CueURL_Back))) << c.page;
    // Count and name in one text, for example "1/王销售": the second post added no row, and the
    // stored name has no blanks at its ends. With a single row, MAX simply gives that row's name.
    EXPECT_EQ(database_->Query(std::string("SELECT COUNT(*) || '/' || MAX([Name]) FROM [") + c.table + "]")->Fields(0).Text(),
              "1/" + Trim(c.first[0].second))
        << c.page;
  }
}

TEST_F(PartiesHost, PricesBeyondTheCurrencyRangeAreRefusedAndNothingIsStored) {
  database_->ExecuteScript("DELETE FROM [MaintainCode];");
  // Currency ends at 922337203685477.5807 on either side of zero. The first two prices lie just
  // past that in size, and the third does not even fit a 64-bit integer.
  for (const char* price : {"1000000000000000", "-1000000000000000", "99999999999999999999"}) {
    EXPECT_TRUE(Has(Post("/MaintainCode.asp?Action=SaveAdd", {{"Coding", "C1"}, {"Name", "清洗"}, {"Price", price}, {"VipPrice", "1"}}),
                    Alert("价格只能是数字!", CueURL_Back)))
        << price;
  }
  // The largest whole price in range must still be accepted. It reuses the coding and name of the
  // refused posts, so a row left by one of them would get in its way.
  EXPECT_TRUE(Has(Post("/MaintainCode.asp?Action=SaveAdd",
                       {{"Coding", "C1"}, {"Name", "清洗"}, {"Price", "922337203685477"}, {"VipPrice", "1"}}),
                  Alert("维修代码添加成功!", "MaintainCode.asp")));
  EXPECT_EQ(Id("SELECT COUNT(*) FROM [MaintainCode]"), 1);
}

}  // namespace

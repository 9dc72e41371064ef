// The party hosting pages over HTTP (Client.asp, Seller.asp, MaintenanceMan.asp, Provider.asp): the
// Action dispatch with code page 936 posts, posted fields assigned in form order, the client search
// filter from fixed templates, page 2 of a search, client writes that empty the application, values
// with < > & shown back unchanged, and the same-site check of delete links.
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "frame/database.h"
#include "frame/fun.h"
#include "host/access_gate.h"
#include "host/http_host.h"
#include "host/page_pipeline.h"
#include "host/pages.h"
#include "host/startup.h"
#include "platform/ado.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;
using namespace qv;
using namespace qv::host;

using FormFields = std::vector<std::pair<std::string, std::string>>;

// An urlencoded body in code page 936, as the browser posts a gb2312 page's form.
std::string Encode(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += "&";
    body.append(name).append("=").append(UrlEncodeCp936(value));
  }
  return body;
}

bool Has(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

class PartiesHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = fs::temp_directory_path() / ("qv-parties-" + std::to_string(std::random_device()()));
    PrepareSystem(data_.string());
    RegisterAllPages();
    // Sign-in has its own tests; here every page is open.
    SetAccessGate([](const PageAccess&, Request&, Response&) { return true; });
    ServeOptions options;
    options.port = 0;
    options.data_folder = data_.string();
    options.web_root = QV_SOURCE_DIR "/web";
    host_ = new HttpHost(options);
    port_ = host_->Bind();
    serving_ = std::thread([] { host_->Serve(); });
  }
  static void TearDownTestSuite() {
    host_->Stop();
    serving_.join();
    delete host_;
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }
  void SetUp() override {
    database_ = std::make_shared<ado::Connection>();
    database_->Open(std::string("Database=") + kDatabaseName + ";");
    database_->ExecuteScript(
        "DELETE FROM [Client_Main]; DELETE FROM [Seller]; DELETE FROM [MaintenanceMan]; DELETE FROM [Provider_Main];");
  }

  static httplib::Client Client() {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(5);
    client.set_url_encode(false);
    return client;
  }
  static std::string Get(const std::string& target, const httplib::Headers& headers = {}) {
    auto result = Client().Get(target, headers);
    EXPECT_TRUE(result) << target;
    return result ? Cp936ToUtf8(result->body) : "";
  }
  static std::string Post(const std::string& target, const FormFields& fields) {
    auto result = Client().Post(target, Encode(fields), "application/x-www-form-urlencoded");
    EXPECT_TRUE(result) << target;
    return result ? Cp936ToUtf8(result->body) : "";
  }
  static std::string Alert(std::string_view message, const Variant& mode) {
    return text_rules::CueBoxScript(message, mode);
  }
  int32_t Id(const std::string& sql) { return database_->Query(sql)->Fields(0).CLng(); }
  void AddClients(const std::string& name, int count, int first_tel = 1000) {
    for (int i = 0; i < count; ++i) {
      database_->Query("INSERT INTO [Client_Main] ([SellerId],[MaintenanceManId],[Name],[Address],[Tel],[Fax],[Mobile]) "
                       "VALUES (0, 0, ?, 'a', ?, '0', '0')",
                       {Variant(name), Variant(std::to_string(first_tel + i))});
    }
  }

  std::shared_ptr<ado::Connection> database_;
  static inline HttpHost* host_ = nullptr;
  static inline std::thread serving_;
  static inline int port_ = 0;
  static inline fs::path data_;
};

TEST_F(PartiesHost, SellerAndMaintenanceManThenAClientNamingBoth) {
  EXPECT_TRUE(Has(Post("/Seller.asp?Action=SaveAdd", {{"Name", "王销售"}, {"Tel", ""}, {"Mobile", "139"}, {"Remark", ""}}),
                  Alert("[王销售]添加成功!", "Seller.asp")));
  EXPECT_TRUE(Has(Post("/MaintenanceMan.asp?Action=SaveAdd", {{"Name", "李维修"}, {"Tel", "1"}, {"Mobile", ""}, {"Remark", "r"}}),
                  Alert("[李维修]添加成功!", "MaintenanceMan.asp")));
  const std::string seller = std::to_string(Id("SELECT [Id] FROM [Seller]"));
  const std::string man = std::to_string(Id("SELECT [Id] FROM [MaintenanceMan]"));
  EXPECT_TRUE(Has(Post("/Client.asp?Action=SaveAdd", {{"Name", "甲公司"}, {"Address", "路1号"}, {"Tel", "123"}, {"Fax", ""},
                                                       {"Mobile", ""}, {"Seller", seller}, {"MaintenanceMan", man},
                                                       {"Submit", " 添 加 "}}),
                  Alert("[甲公司]添加成功", "Client.asp")));
  const std::string id = std::to_string(Id("SELECT [Id] FROM [Client_Main]"));
  const std::string form = Get("/Client.asp?Action=Modifi&Id=" + id);
  EXPECT_TRUE(Has(form, "<option value=\"" + seller + "\"selected>王销售</option>")) << form;
  EXPECT_TRUE(Has(form, "<option value=\"" + man + "\"selected>李维修</option>")) << form;
  EXPECT_TRUE(Has(Get("/Seller.asp"), ">王销售</a></td>"));
  EXPECT_TRUE(Has(Get("/MaintenanceMan.asp?Action=Add"), "name=\"AddMaintenance\""));
}

TEST_F(PartiesHost, PostedFieldsAreAssignedInTheOrderOfTheForm) {
  // Posted with the telephone first; the form's first field, the name, is refused first.
  const std::string answer = Post("/Client.asp?Action=SaveAdd", {{"Tel", "x"}, {"Name", ""}, {"Address", "a"}});
  EXPECT_TRUE(Has(answer, Alert("请填写姓名!", CueURL_Back))) << answer;
  EXPECT_FALSE(Has(answer, "电话号码"));
}

TEST_F(PartiesHost, TheSearchFilterTakesTypedTextOnlyAsLiteralText) {
  AddClients("O'Brien 100%", 1);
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
  for (const auto& c : cases) {
    const std::string page = Get(std::string("/Client.asp?Name=") + c.query + "&Address=&Submit=+%B2%E9+%D5%D2+");
    EXPECT_FALSE(Has(page, kDatabaseErrorText)) << c.query;
    for (const std::string& name : c.shown) EXPECT_TRUE(Has(page, HtmlEscape(name) + "</a></td>")) << c.query;
    for (const std::string& name : c.hidden) EXPECT_FALSE(Has(page, HtmlEscape(name))) << c.query;
  }
  const std::string by_two_keys = Get("/Client.asp?Name=%C0%EE&Tel=2000");
  EXPECT_TRUE(Has(by_two_keys, ">李_四</a>"));
  EXPECT_FALSE(Has(by_two_keys, ">李三</a>"));
}

TEST_F(PartiesHost, PageTwoOfASearchIsPageTwoOfTheSameSearch) {
  AddClients("甲", 25);
  AddClients("乙", 5);
  const std::string page = Get("/Client.asp?Name=%BC%D7&page=2");
  EXPECT_TRUE(Has(page, "页次：2/2&nbsp;&nbsp;每页20 | 共有25")) << page;
  EXPECT_TRUE(Has(page, "<a href='Client.asp?J=1&Name=%BC%D7&page=1'>"));
  EXPECT_FALSE(Has(page, ">乙</a>"));
}

TEST_F(PartiesHost, AClientWriteEmptiesTheApplicationAndTheNextRequestOpensTheConnectionAgain) {
  AddClients("甲", 1);
  const std::string id = std::to_string(Id("SELECT [Id] FROM [Client_Main]"));
  EXPECT_TRUE(Has(Get("/Client.asp?Action=Del&ID=" + id), Alert("客户删除成功!", "Client.asp")));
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
  EXPECT_TRUE(Has(list, ">A&amp;B &lt;Co&gt;</a></td>")) << list;
  EXPECT_TRUE(Has(list, "<td>&lt;i&gt;路&lt;b&gt; &amp; 号</td>"));
  const std::string form = Get("/Client.asp?Action=Modifi&Id=" + id);
  EXPECT_TRUE(Has(form, "value=\"A&amp;B &lt;Co&gt;\""));
  // The browser posts the decoded values back; saving unchanged keeps them as they were.
  EXPECT_TRUE(Has(Post("/Client.asp?Action=ModifiSave&Id=" + id, fields), Alert("[A&B <Co>]修改成功!", "Client.asp")));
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
  EXPECT_TRUE(Has(Get("/Provider.asp?Action=Modifi&Id=" + id), "action=\"?Action=ModifiSave&ID=" + id + "\""));
  EXPECT_TRUE(Has(Post("/Provider.asp?Action=ModifiSave&ID=" + id,
                       {{"Name", "华通"}, {"Address", "宁波"}, {"Tel", "0571"}, {"Fax", ""}, {"Mobile", ""}, {"Remark", ""}}),
                  Alert("[华通]修改成功!", "Provider.asp")));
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
    auto result = Client().Get(std::string(page) + "?Action=Del&ID=" + id, {{"Referer", "http://evil.example/"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403) << page;
  }
  EXPECT_EQ(Id("SELECT COUNT(*) FROM [Client_Main]"), 1);
}

}  // namespace

// Simultaneous adds of one name over HTTP: of 24 posts that arrive together, one stores the record
// and the 23 others are refused with the record's duplicate message, for every record kind whose add
// tests for duplicates.
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frame/fun.h"
#include "host/pages/pages.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using qv::testing::EncodeForm;
using qv::testing::FormFields;
using qv::testing::Has;
using qv::testing::TestHost;

constexpr int kSimultaneousPosts = 24;

class SimultaneousAdds : public ::testing::Test {
 protected:
  // Every page is open (the host's default gate): the sign-in has its own tests.
  static void SetUpTestSuite() {
    host_.Start("simultaneous-adds", [] {
      host::RegisterAllPages();
      auto database = TestHost::OpenDatabase();
      qv::testing::Seed seed(*database);
      maintain_code_ = std::to_string(seed.MaintainCode({.name = "换屏", .coding = "M0", .price = 80}));
      category_ = std::to_string(seed.Sort({.name = "电视", .parent = 0, .type = 1}));
    });
  }
  static void TearDownTestSuite() { host_.Stop(); }

  // The answers to the same post sent by kSimultaneousPosts clients at once. A post whose connection
  // fails before an answer arrives is sent again (at most twice more): the listening socket's short
  // queue may drop some of so many connections that open at the same instant.
  static std::vector<std::string> PostTogether(const std::string& target, const FormFields& fields) {
    const std::string body = EncodeForm(fields);
    std::vector<std::string> answers(kSimultaneousPosts);
    std::latch start(kSimultaneousPosts);
    std::vector<std::thread> clients;
    for (int i = 0; i < kSimultaneousPosts; ++i) {
      clients.emplace_back([&, i] {
        httplib::Client client = host_.Client();
        client.set_read_timeout(30);
        start.arrive_and_wait();
        for (int attempt = 0; attempt < 3 && answers[i].empty(); ++attempt) {
          answers[i] = qv::testing::Text(client.Post(target, body, "application/x-www-form-urlencoded"));
        }
      });
    }
    for (std::thread& client : clients) client.join();
    return answers;
  }

  static inline TestHost host_;
  static inline std::string category_, maintain_code_;
};

TEST_F(SimultaneousAdds, OneNameIsStoredOnceAndTheOtherAddsAreRefusedAsDuplicates) {
  const auto back = [](std::string_view message) { return text_rules::CueBoxScript(message, Variant(CueURL_Back)); };
  const struct {
    const char* table;
    std::string target;
    FormFields fields;
    std::string duplicate;
  } cases[] = {
      {"Client_Main", "/Client.asp?Action=SaveAdd",
       {{"Name", "甲公司"}, {"Address", "路1号"}, {"Tel", "123"}, {"Fax", ""}, {"Mobile", ""}, {"Seller", "1"},
        {"MaintenanceMan", "1"}},
       back("添加失败:\\n[甲公司]已经存在!")},
      {"Seller", "/Seller.asp?Action=SaveAdd", {{"Name", "王销售"}, {"Tel", ""}, {"Mobile", ""}, {"Remark", ""}},
       back("添加失败:\\n[王销售]销售员已经存在!")},
      {"MaintenanceMan", "/MaintenanceMan.asp?Action=SaveAdd",
       {{"Name", "李维修"}, {"Tel", ""}, {"Mobile", ""}, {"Remark", ""}}, back("添加失败:\\n[李维修]维修员已经存在!")},
      {"Provider_Main", "/Provider.asp?Action=SaveAdd",
       {{"Name", "华通"}, {"Address", "杭州"}, {"Tel", "0571"}, {"Fax", ""}, {"Mobile", ""}, {"Remark", ""}},
       back("添加失败:\\n[华通]已经存在!")},
      {"MaintainCode", "/MaintainCode.asp?Action=SaveAdd",
       {{"Coding", "A1"}, {"Name", "换电池"}, {"VipPrice", "0"}, {"Price", "80"}},
       back("添加失败:\\n[换电池]维修名称已经存在!")},
      {"FailCode", "/FailCode.asp?Action=SaveAdd", {{"Coding", "F1"}, {"Name", "黑屏"}, {"SelectMC", maintain_code_}},
       back("[黑屏]故障名称已经存在!")},
      {"Product_Sort", "/ProductSort.asp?Action=SaveAdd",
       {{"Name", "青岚"}, {"SortType", "2"}, {"SortID", category_}, {"ProductInfo", "型号"}, {"OrderInfo", ""},
        {"FailCode", ""}, {"MaintainTerm", "365"}, {"Remark", ""}},
       back("添加失败:\\n[青岚]已经存在!")},
      {"Product_Product", "/Product.asp?Action=SaveAdd",
       {{"Name", "彩电"}, {"BigSort", category_}, {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Provider", "华通"}},
       back("添加失败:[彩电]已经存在!")},
      {"Finance_Stock_Name", "/StockInfo.Asp?Action=SaveAdd", {{"Coding", "A1"}, {"Name", "东仓"}, {"Remark", ""}},
       back("添加失败:\\n该仓库名称[东仓]已存在!")},
      {"User", "/Modules/SysInfo/User.asp?Action=SaveAdd",
       {{"UserName", "newbie"}, {"PassWord", "x"}, {"Password2", "x"}, {"RealName", "New Bie"}},
       back("该用户帐号已存在!添加失败!")},
  };
  auto database = TestHost::OpenDatabase();
  const auto rows = [&](const char* table) {
    return database->Query(std::string("SELECT COUNT(*) FROM [") + table + "]")->Fields(0).CLng();
  };
  for (const auto& c : cases) {
    const int32_t before = rows(c.table);
    const std::vector<std::string> answers = PostTogether(c.target, c.fields);
    int refused = 0;
    for (const std::string& answer : answers) {
      if (Has(answer, c.duplicate)) {
        ++refused;
      } else {
        EXPECT_TRUE(Has(answer, "成功")) << c.table << ": " << answer;
      }
    }
    // A post sent again after its answer was lost may find its own record: a 24th refusal.
    EXPECT_GE(refused, kSimultaneousPosts - 1) << c.table;
    EXPECT_EQ(rows(c.table), before + 1) << c.table;
  }
  // The brand's configuration row belongs to the one brand stored.
  EXPECT_EQ(rows("Product_SortConfig"), 1);
}

}  // namespace

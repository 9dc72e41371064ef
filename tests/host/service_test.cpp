// The job order and statistics hosting pages over HTTP, signed in (JobOrder.asp, Statistics.asp): an
// order from the add form through its three steps to its base information, the steps' posted values
// tested by the order's properties before the step runs, the list filter taking typed text only as
// literal text, page 2 of a search, the sign-in gate and the same-site check, and the statistics of a
// posted period (its bounds whole days); a client typed with blanks at the name's ends is found.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "frame/database.h"
#include "frame/fun.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using namespace qv::host;
using qv::testing::Browser;
using qv::testing::Seed;
using qv::testing::SignedInAs;
using qv::testing::SignedInHost;
using qv::testing::FormFields;
using qv::testing::Has;
using qv::testing::Text;

class ServiceHost : public SignedInHost<ServiceHost> {
 protected:
  // The parties and catalogue rows are there before the first page loads the lookup cache.
  static void SetUpTestSuite() {
    StartSignedIn("service", SignedInAs::kClerk, [](ado::Connection& database) {
      Seed seed(database);
      seed.Seller({.name = "王销售"});
      seed.MaintenanceMan({.name = "李维修", .tel = "0571", .mobile = "138"});
      seed.Client({.name = "甲公司", .address = "路1号", .tel = "123"});
      seed.Client({.name = "O'Brien 100%", .address = "x", .tel = "9"});
      seed.Sort({.name = "家电", .parent = 0, .type = 1});
      seed.Product({.name = "KF-25", .sort = 1});
      seed.MaintainCode({.name = "加氟", .coding = "M1"});
      seed.FailCode({.name = "不制冷", .coding = "F1", .maintain_ids = "1"});
    });
  }
  void SetUp() override {
    database_->ExecuteScript("DELETE FROM [Order_Service]; DELETE FROM [Order_Product];");
    SignedInHost::SetUp();
  }

  std::string Get(const std::string& target) { return Text(browser_.Get(target)); }
  std::string Post(const std::string& target, const FormFields& fields) { return Text(browser_.Post(target, fields)); }
  static std::string Alert(std::string_view message, const Variant& mode) {
    return text_rules::CueBoxScript(message, mode);
  }
  static std::string ToOrder(const std::string& id) { return "JobOrder.asp?Action=Modifi&Id=" + id; }
  Variant Column(const std::string& sql) { return database_->Query(sql)->Fields(0); }

  // A repair order of the client through the add form; its id.
  std::string AddRepairOrder(const std::string& client) {
    const std::string answer = Post("/JobOrder.asp?Action=SaveAdd",
                                    {{"BigSort", "1"}, {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Product", "1"},
                                     {"ClientName", client}, {"CustomInfo", ""}, {"VenditionCoding", ""},
                                     {"Seller", "1"}, {"OrderType", "2"}, {"SerialNum", "SN1"},
                                     {"InstallDate", "2008-05-03 09:30"}, {"SellDate", "2008-04-01"},
                                     {"Reflect", "不制冷"}, {"Remark", ""}, {"Submit", " 添 加 "}});
    EXPECT_TRUE(Has(answer, Alert("工单添加成功!", "JobOrder.asp"))) << answer;
    return Column("SELECT MAX([Id]) FROM [Order_Service]").Text();
  }
  // An order written straight into the tables (no lookup cache involved).
  void InsertOrder(int client, int type, int state, const std::string& taken) {
    Seed seed(*database_);
    seed.JobOrderProduct(
        {.order = seed.JobOrder({.client = client, .seller = 1, .type = type, .state = state, .date_order = taken}),
         .product = 1});
  }
};

TEST_F(ServiceHost, AnOrderGoesFromTheAddFormThroughItsStepsToItsBaseInformation) {
  const std::string add_page = Get("/JobOrder.asp?Action=Add");
  EXPECT_TRUE(Has(add_page, " var Str_Seller = \"1$王销售\";")) << add_page;
  EXPECT_TRUE(Has(add_page, "autolist=\"甲公司|O&#39;Brien 100%\""));
  const std::string id = AddRepairOrder("甲公司");
  EXPECT_TRUE(Has(Get("/JobOrder.asp"), "<a href=\"" + ToOrder(id) + "\">甲公司</a>"));

  EXPECT_TRUE(Has(Post("/JobOrder.asp?Action=Contact&Id=" + id,
                       {{"AppealDate", "2008-05-03 10:00"}, {"ContactDate", "2008-05-02 08:00:00"}}),
                  Alert("已联系用户!", ToOrder(id))));
  EXPECT_EQ(Column("SELECT [State] || ' ' || [Date_Appeal] FROM [Order_Service]").Text(), "1 2008-05-03 10:00:00");
  EXPECT_TRUE(Has(Post("/JobOrder.asp?Action=Expedite&Id=" + id,
                       {{"MaintenanceMan", "1"}, {"ExpediteDate", "2008-05-02 09:00:00"}}),
                  Alert("已人力调配!", ToOrder(id))));
  EXPECT_TRUE(Has(Post("/JobOrder.asp?Action=Service&Id=" + id,
                       {{"FailCode", "1"}, {"ServeStateDate", "2008-05-03 10:00"}, {"MaintainCode", "1"},
                        {"ServeEndDate", "2008-05-03 11:00"}}),
                  Alert("已结单!", ToOrder(id))));
  EXPECT_EQ(Column("SELECT [State] || ' ' || [MaintenanceMan] || ' ' || [FailCodeId] || ' ' || [MaintainCodeID] "
                   "FROM [Order_Service]").Text(),
            "3 1 1 1");

  const std::string product_row = Column("SELECT [ID] FROM [Order_Product]").Text();
  EXPECT_TRUE(Has(Post("/JobOrder.asp?Action=SaveBase&Id=" + id,
                       {{"CustomInfo", ""}, {"SerialNum", "SN2"}, {"OrderType", "2"}, {"Carryover", ""},
                        {"CarryOverDate", "2008-05-03 11:30:00"}, {"Opinion", "满意"},
                        {"Remark", "好's <b>\r\n第二行"}, {"Order_ProductID", product_row}, {"Product", "1"}}),
                  Alert(kBaseInfoSavedText, ToOrder(id))));
  EXPECT_EQ(Column("SELECT [Remark] FROM [Order_Service]").Text(), "好&#39;s&nbsp;&lt;b&gt;<br>第二行");
  EXPECT_EQ(Column("SELECT [ProductSerialNum] FROM [Order_Product]").Text(), "SN2");
  const std::string shown = Get("/" + ToOrder(id));
  EXPECT_TRUE(Has(shown, "<b>已结单</b>")) << shown;
  EXPECT_TRUE(Has(shown, " var Str_Order = \"" + id + "@@3@@1@@1@@1@@1\";"));
  // The text area holds the remark as it was typed (the line break as a line feed).
  EXPECT_TRUE(Has(shown, "wrap=\"VIRTUAL\">好&#39;s &lt;b&gt;\n第二行</textarea>"));
}

// The client is found by the name typed with blanks or tabs at its ends, as it is stored without them.
TEST_F(ServiceHost, AnOrderFindsTheClientTypedWithBlanksOrTabsAtItsEnds) {
  for (const char* typed : {"甲公司 ", " 甲公司", "\t甲公司\t", " \t甲公司 "}) {
    const std::string id = AddRepairOrder(typed);
    EXPECT_EQ(Column("SELECT [ClientId] FROM [Order_Service] WHERE [Id] = " + id).CLng(), 1) << typed;
  }
  EXPECT_EQ(Column("SELECT Count(*) FROM [Order_Service]").CLng(), 4);
}

TEST_F(ServiceHost, AStepsPostedValuesAreTestedBeforeTheStepRuns) {
  const std::string id = AddRepairOrder("甲公司");
  const std::string bad_word = "遗留原因中含有['\"-!=;:()@%*+/\\-]等非法字符!";
  const struct {
    std::string target;
    FormFields fields;
    std::string alert;
  } cases[] = {
      {"Contact", {{"AppealDate", "2008-05-03"}, {"ContactDate", "2008-05-03"}}, Alert("工单ID为空", "JobOrder.asp")},
      {"Contact&Id=abc", {{"AppealDate", "2008-05-03"}, {"ContactDate", "2008-05-03"}}, Alert("工单ID只能是数字!", CueURL_Back)},
      {"Contact&Id=" + id, {{"AppealDate", ""}, {"ContactDate", "2008-05-03"}}, Alert("请填写申请安装时间!", CueURL_Back)},
      {"Contact&Id=" + id, {{"AppealDate", "2008-05-03"}, {"ContactDate", "2008-13-45"}}, Alert("请正确填写时间格式", CueURL_Back)},
      {"Contact&Id=999", {{"AppealDate", "2008-05-03"}, {"ContactDate", "2008-05-03"}}, Alert("工单不存在!", CueURL_Back)},
      {"Expedite&Id=" + id, {{"MaintenanceMan", "0"}, {"ExpediteDate", "2008-05-03"}}, Alert("请选择维修员!", CueURL_Back)},
      {"Service&Id=" + id,
       {{"FailCode", "x"}, {"ServeStateDate", "2008-05-03"}, {"MaintainCode", "1"}, {"ServeEndDate", "2008-05-03"}},
       Alert("故障代码类型错误!", CueURL_Back)},
      {"Service&Id=" + id,
       {{"FailCode", "1"}, {"ServeStateDate", "2008-05-03"}, {"MaintainCode", "1"}, {"ServeEndDate", ""}},
       Alert("请填写工单结束时间!", CueURL_Back)},
      {"SaveBase&Id=" + id,
       {{"SerialNum", "SN"}, {"OrderType", "2"}, {"Carryover", "a'b"}, {"CarryOverDate", "2008-05-03"}, {"Opinion", "x"},
        {"Order_ProductID", "1"}},
       Alert(bad_word, CueURL_Back)},
      {"SaveBase&Id=" + id,
       {{"SerialNum", "SN"}, {"OrderType", "2"}, {"Carryover", ""}, {"CarryOverDate", "2008-05-03"}, {"Opinion", ""},
        {"Order_ProductID", "1"}},
       Alert("请填写客户意见", CueURL_Back)},
      {"SaveBase&Id=" + id,
       {{"SerialNum", "SN"}, {"OrderType", "2"}, {"Carryover", ""}, {"CarryOverDate", "2008-05-03"}, {"Opinion", "x"},
        {"Order_ProductID", "1.5"}},
       Alert("产品类型错误!", CueURL_Back)},
  };
  for (const auto& c : cases) {
    const std::string answer = Post("/JobOrder.asp?Action=" + c.target, c.fields);
    EXPECT_TRUE(Has(answer, c.alert)) << c.target << "\n" << answer;
  }
  EXPECT_EQ(Column("SELECT [State] || '|' || [Opinion] || '|' || IFNULL([Date_Appeal],'') FROM [Order_Service]").Text(),
            "0||");
}

// Codes outside what their field holds, posted by hand, answer the field's alert; nothing is stored.
TEST_F(ServiceHost, CraftedCodesOutsideTheirRangeAnswerAlerts) {
  const FormFields order = {{"BigSort", "1"}, {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Product", "1"},
                            {"ClientName", "甲公司"}, {"CustomInfo", ""}, {"VenditionCoding", ""}, {"Seller", "1"},
                            {"OrderType", "2"}, {"SerialNum", "SN1"}, {"InstallDate", "2008-05-03 09:30"},
                            {"SellDate", "2008-04-01"}, {"Reflect", "不制冷"}, {"Remark", ""}};
  const struct {
    const char* field;
    const char* value;
    const char* message;
  } cases[] = {
      {"Seller", "99999999999", "销售员类型错误!"},
      {"OrderType", "300", "工单类型类型错误!"},
      {"OrderType", "-1", "工单类型类型错误!"},
      {"OrderType", "2.5", "工单类型类型错误!"},
      {"Product", "1.5", "产品类型错误!"},
  };
  for (const auto& c : cases) {
    FormFields fields = order;
    for (auto& field : fields) {
      if (field.first == c.field) field.second = c.value;
    }
    const std::string answer = Post("/JobOrder.asp?Action=SaveAdd", fields);
    EXPECT_TRUE(Has(answer, Alert(c.message, CueURL_Back))) << c.field << " = " << c.value << "\n" << answer;
  }
  EXPECT_EQ(Column("SELECT COUNT(*) FROM [Order_Service]").CLng(), 0);
  const std::string id = AddRepairOrder("甲公司");
  EXPECT_TRUE(Has(Post("/JobOrder.asp?Action=Contact&Id=" + id + ".5", {{"AppealDate", "2008-05-03"}, {"ContactDate", "2008-05-03"}}),
                  Alert("工单ID只能是数字!", CueURL_Back)));
  for (const char* shown : {"1000000000000000", "0.0000001", "1.5"}) {
    EXPECT_TRUE(Has(Get("/" + ToOrder(shown)), Alert("工单不存在!", CueURL_Back))) << shown;
  }
  EXPECT_TRUE(Has(Get("/" + ToOrder(id + ".0")), " var Str_Order = \"" + id + "@@"));
}

TEST_F(ServiceHost, TheListFilterTakesTypedTextOnlyAsLiteralText) {
  InsertOrder(1, 2, 0, "2008-05-01 14:05:09");  // 甲公司, repair, new
  InsertOrder(2, 4, 3, "2008-05-02 09:00:00");  // O'Brien 100%, consultation, closed
  const std::string jia = ">甲公司</a>";
  const std::string obrien = ">O&#39;Brien 100%</a>";
  const struct {
    std::string query;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {"Name=%25", {obrien}, {jia}},
      {"Name=%27", {obrien}, {jia}},
      {"Name=" + UrlEncodeCp936("甲") + "&Tel=12", {jia}, {obrien}},
      {"Address=" + UrlEncodeCp936("路"), {jia}, {obrien}},
      {"OrderType=" + UrlEncodeCp936("咨询"), {obrien}, {jia}},
      {"AddDate=2008-5-1", {jia}, {obrien}},
      {"AddDate=2008-05-0", {jia, obrien}, {}},
      {"Show=New", {jia}, {obrien}},
      {"Show=End", {obrien}, {jia}},
      {"Show=Service", {"<b>无工单信息</b>"}, {jia, obrien}},
      {"Show=All", {jia, obrien}, {}},
      {"Name=x%27+Or+1%3D1+--", {"<b>无工单信息</b>"}, {jia, obrien}},
  };
  for (const auto& c : cases) {
    const std::string page = Get("/JobOrder.asp?" + c.query);
    EXPECT_FALSE(Has(page, kDatabaseErrorText)) << c.query;
    for (const std::string& piece : c.shown) EXPECT_TRUE(Has(page, piece)) << c.query << " " << piece;
    for (const std::string& piece : c.hidden) EXPECT_FALSE(Has(page, piece)) << c.query << " " << piece;
  }
}

TEST_F(ServiceHost, DaysAtTheEndsOfTheDateRangeAreSearchedWithoutAServerError) {
  InsertOrder(1, 2, 0, "9999-12-31 23:59:59");  // 甲公司
  InsertOrder(2, 4, 3, "0100-01-01 08:00:00");  // O'Brien 100%
  const std::string jia = ">甲公司</a>";
  const std::string obrien = ">O&#39;Brien 100%</a>";
  const struct {
    std::string day;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {"9999-12-31", {jia}, {obrien}},
      {"9999-12-31+23:59:59", {jia}, {obrien}},
      {"0100-01-01", {obrien}, {jia}},
      {"0100-1-1+12:00", {obrien}, {jia}},
      {"1899-12-29+18:00", {"<b>无工单信息</b>"}, {jia, obrien}},
      {"10000-01-01", {"<b>无工单信息</b>"}, {jia, obrien}},
      {"0099-12-31", {"<b>无工单信息</b>"}, {jia, obrien}},
      {"9999-12-32", {"<b>无工单信息</b>"}, {jia, obrien}},
  };
  for (const auto& c : cases) {
    auto answer = browser_.Get("/JobOrder.asp?AddDate=" + c.day);
    ASSERT_TRUE(answer) << c.day;
    EXPECT_EQ(answer->status, 200) << c.day;
    const std::string page = Text(answer);
    for (const std::string& piece : c.shown) EXPECT_TRUE(Has(page, piece)) << c.day << " " << piece;
    for (const std::string& piece : c.hidden) EXPECT_FALSE(Has(page, piece)) << c.day << " " << piece;
  }
}

TEST_F(ServiceHost, PageTwoOfASearchIsPageTwoOfTheSameSearch) {
  for (int i = 0; i < 21; ++i) InsertOrder(1, 2, 0, "2008-05-01 14:05:09");
  InsertOrder(2, 2, 0, "2008-05-01 14:05:09");
  const std::string page = Get("/joborder.ASP?Name=" + UrlEncodeCp936("甲") + "&page=2");
  EXPECT_TRUE(Has(page, "页次：2/2&nbsp;&nbsp;每页20 | 共有21")) << page;
  EXPECT_TRUE(Has(page, "<a href='JobOrder.asp?J=1&Name=%BC%D7&page=1'>"));
  EXPECT_FALSE(Has(page, "O&#39;Brien"));
}

TEST_F(ServiceHost, PagesNeedSignInAndStepsFromAnotherSiteAreRefused) {
  const std::string id = AddRepairOrder("甲公司");
  Browser stranger(host_);
  for (const std::string& target :
       std::vector<std::string>{"/JobOrder.asp", "/Statistics.asp", "/JobOrder.asp?Action=Contact&Id=" + id}) {
    auto answer = stranger.Post(target, {{"AppealDate", "2008-05-03"}, {"ContactDate", "2008-05-03"}});
    ASSERT_TRUE(answer) << target;
    EXPECT_EQ(answer->status, 302) << target;
    EXPECT_EQ(answer->get_header_value("Location"), kLoginPage) << target;
  }
  auto foreign = browser_.Post("/JobOrder.asp?Action=Contact&Id=" + id,
                               {{"AppealDate", "2008-05-03"}, {"ContactDate", "2008-05-03"}},
                               {{"Origin", "http://evil.example"}});
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
  auto foreign_get = browser_.Get("/JobOrder.asp?Action=SaveBase&Id=" + id, {{"Referer", "http://evil.example/"}});
  ASSERT_TRUE(foreign_get);
  EXPECT_EQ(foreign_get->status, 403);
  EXPECT_EQ(Column("SELECT [State] FROM [Order_Service]").CLng(), 0);
}

// The period's form asks by GET, so that the browser can show the page again from its history; a
// posted period gives the same page.
TEST_F(ServiceHost, TheStatisticsOfAPeriodAskedForOrPosted) {
  for (const auto& [type, expedited] :
       {std::pair{1, "2008-05-01 10:00:00"}, {3, "2008-05-31 23:00:00"}, {3, "2008-06-01 00:00:00"}}) {
    Seed(*database_).JobOrder({.client = 1, .seller = 1, .type = type, .state = 2, .date_order = "2008-04-01",
                               .maintenance_man = 1, .date_expedite = expedited});
  }
  const std::string page = Post("/Statistics.asp", {{"StartDate", "2008-05-01"}, {"EndDate", "2008-05-31"}, {"Submit", "查询"}});
  EXPECT_TRUE(Has(page, "    <td>李维修</td>\r\n    <td>2</td>\r\n    <td>1</td>\r\n    <td></td>\r\n    <td></td>\r\n")) << page;
  EXPECT_TRUE(Has(page, "    <td>李维修</td>\r\n    <td>2</td>\r\n    <td></td>\r\n    <td></td>\r\n    <td>1</td>\r\n"));
  EXPECT_EQ(Get("/Statistics.asp?StartDate=2008-05-01&EndDate=2008-05-31&Submit=%B2%E9%D1%AF"), page);
  // A start given with a time counts its whole day, as the end does: the order of 05-01 10:00 is in.
  const std::string timed =
      Post("/Statistics.asp", {{"StartDate", "2008-05-01 12:00"}, {"EndDate", "2008-05-31 08:00"}});
  EXPECT_TRUE(
      Has(timed, "    <td>李维修</td>\r\n    <td>2</td>\r\n    <td>1</td>\r\n    <td></td>\r\n    <td></td>\r\n"))
      << timed;
  EXPECT_TRUE(
      Has(timed, "    <td>李维修</td>\r\n    <td>2</td>\r\n    <td></td>\r\n    <td></td>\r\n    <td>1</td>\r\n"));
  EXPECT_TRUE(Has(Post("/Statistics.asp", {{"StartDate", "请选择开始时间"}, {"EndDate", "请选择结束时间"}}),
                  Alert("请正确填写时间", CueURL_Back)));
  EXPECT_TRUE(Has(Get("/Statistics.asp"), "<form id=\"config\" name=\"config\" method=\"get\" action=\"\""));
}

}  // namespace

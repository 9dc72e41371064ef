// The job order show page: every position of the order's OrderList row in its field (one full row as
// the fixture), the script data with the order's ids (and the product's sorts after the five lines),
// the type select, the remark shown decoded, the form posting to the hosting page, stored markup
// shown as text, and the refusal of an id of no order.
#include "frame/interface.h"
#include "tests/service/pages_fixture.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::Has;

// Runs the job order page against seeded rows and compares its output with literal HTML. A test
// seeds the tables first, then Show puts the id into the query of the fixture's fake request, runs
// the page and returns what it gathered in Html. The title, the body tag and the alert are read
// from the response body instead, because they do not pass through Html. The refusal test does
// without Show, since each id it tries needs a request of its own.
class JobOrderShowTest : public testing::ServicePagesTest {
 protected:
  // Order 1: dispatched and closed, with every step's date, a carry-over, an opinion and a remark
  // stored HTML-encoded; its product row 1 holds a custom information.
  void AddFullOrder() {
    // The 1s used below as ids hold because each party, product and code seeded here is the first
    // row of its table.
    AddParties();
    seed.Product({.name = "KF-25", .sort = 2});
    // Both codes are seeded so that the script data has something to list: the fault comes out as
    // "1$不制冷$1" and the method as "1$加氟".
    seed.FailCode({.name = "不制冷", .coding = "F1", .maintain_ids = "1"});
    seed.MaintainCode({.name = "加氟", .coding = "M1"});
    // No two dates in this row are equal, so a date shown in another step's field makes an
    // expectation fail.
    AddOrder({.type = 2,
              .state = 3,
              .date_order = "2008-05-01 14:05:09",
              .date_install = "2008-05-03 09:00:00",
              .date_sell = "2008-04-01",
              .date_appeal = "2008-05-03 10:00:00",
              .date_contact = "2008-05-01 15:00:00",
              .maintenance_man = 1,
              .date_expedite = "2008-05-02 08:00:00",
              .fail_code = 1,
              .maintain_code = 1,
              .date_service_state = "2008-05-03 10:30:00",
              .date_service_end = "2008-05-03 11:00:00",
              .content_carry_over = "缺\"件<b>",
              .date_carry_over = "2008-05-03 11:30:00",
              .opinion = "满意 & 好",
              .remark = "第一行&#39;<br>第二行&nbsp;<i>"});
    // AddOrder has already stored serial SN1 and no custom information, so the row is changed
    // afterwards. The UPDATE has no WHERE clause and would touch the product rows of all orders;
    // here there is just one.
    Run("UPDATE [Order_Product] SET [ProductSerialNum] = 'SN9', [OrderCustomInfo] = '甲|乙'");
  }
  std::string Show(const char* id) {
    // JobOrder_ShowOrder takes no argument, so the id has to be in the query before the page runs.
    Query("Id", id);
    InterFace page;
    page.JobOrder_ShowOrder();
    return page.Html;
  }
};

TEST_F(JobOrderShowTest, EveryPositionOfTheRowLandsInItsField) {
  AddFullOrder();
  const std::string html = Show("1");
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 工单处理</title>"));
  EXPECT_TRUE(Has(fake.Body(), "</head><Body onLoad=\"LoadInfo();\">\r\n<script language=\"javascript\" "
                               "src=\"/Script/OrderJob2.Js\"></script>\r\n"));
  // rfind with position 0 can match only at the very start, so this checks that Html begins with
  // the script data. In Str_Order the second value, 3, is the order's state, and in Str_Product
  // the closing 2 is the product's sort.
  EXPECT_EQ(html.rfind("<Script Language=\"JavaScript\">\r\n"
                       " var Str_SortConfig = \"\";\r\n"
                       " var Str_MM = \"1$李维修\";\r\n"
                       " var Str_Order = \"1@@3@@1@@1@@1@@1\";\r\n"
                       " var Str_FC = \"1$不制冷$1\";\r\n"
                       " var Str_MMC = \"1$加氟\";\r\n"
                       " var Str_Product = \"1$KF-25$2\";\r\n"
                       " var Str_Sort = \"\";\r\n"
                       "</Script>\r\n",
                       0),
            0u)
      << html.substr(0, 400);
  // The pieces also fix how stored text is shown. The order time 14:05:09 is cut to 14:05, while
  // the requested service time keeps its seconds. In the remark <br> becomes a line break and
  // &nbsp; a space, &#39; is not encoded twice, and <i> appears as &lt;i&gt;. The selects for man,
  // fault and method hold just their prompt option, since the row's choices are in the script
  // data.
  for (const char* piece : {
           "<form name=\"ModifiOrder\" id=\"ModifiOrder\" method=\"post\" action=\"JobOrder.asp\">",
           ">客户名称:</td>\r\n    <td>甲公司</td>", ">联系电话:</td>\r\n    <td>123</td>", ">联系地址:</td>\r\n    <td colspan=\"3\">路1号</td>",
           ">销售员姓名:</td>\r\n    <td>王销售</td>", ">销售员联系方式:</td>\r\n    <td>0571-1</td>",
           ">工程师姓名:</td>\r\n    <td>李维修</td>", "<td>0571-2  138</td>", ">客户反映情况:</td>\r\n    <td colspan=\"3\">不制冷</td>",
           "<td colspan=\"3\">KF-25 <input type=\"button\" name=\"ButtonCustomInfo\" id=\"ButtonCustomInfo\" value=\"设置自定义信息\" "
           "onClick=\"Button_CustomInfo()\"><input type=\"hidden\" name=\"CustomInfo\" id=\"CustomInfo\" value=\"甲|乙\">",
           "id=\"SerialNum\" value=\"SN9\" size=\"40\">", ">购买日期:</td>\r\n    <td>2008-04-01</td>",
           ">接单时间:</td>\r\n    <td>2008-05-01 14:05</td>", ">要求服务时间:</td>\r\n    <td>2008-05-03 09:00:00</td>",
           ">工单状态:</td>\r\n    <td><b>已结单</b></td>",
           "id=\"AppealDate\" value=\"2008-05-03 10:00:00\" size=\"16\">",
           "id=\"ContactDate\" value=\"2008-05-01 15:00:00\" size=\"16\" readonly>",
           "onClick=\"Submit_Contact()\"", "<select name=\"MaintenanceMan\" id=\"MaintenanceMan\"><option value=\"0\">请选择维修员</option></select>",
           "id=\"ExpediteDate\" value=\"2008-05-02 08:00:00\" size=\"16\" readonly>",
           "<select name=\"FailCode\" id=\"FailCode\" onChange=\"FCChange()\"><option value=\"0\">请选择故障现象</option></select>",
           "id=\"ServeStateDate\" value=\"2008-05-03 10:30:00\" size=\"16\">",
           "<select name=\"MaintainCode\" id=\"MaintainCode\"><option value=\"0\">请选择维修方法</option></select>",
           "id=\"ServeEndDate\" value=\"2008-05-03 11:00:00\" size=\"16\">",
           "id=\"Carryover\" value=\"缺&quot;件&lt;b&gt;\" size=\"60\">",
           "id=\"CarryOverDate\" value=\"2008-05-03 11:30:00\" size=\"16\" readonly>",
           "<textarea name=\"Opinion\" id=\"Opinion\" cols=\"67\" rows=\"5\" wrap=\"VIRTUAL\">满意 &amp; 好</textarea>",
           "<textarea name=\"Remark\" id=\"Remark\" cols=\"67\" rows=\"5\" wrap=\"VIRTUAL\">第一行&#39;\n第二行 &lt;i&gt;</textarea>",
           "value=\"关闭\" onClick=\"CloseOrder()\"><input type=\"hidden\" name=\"Order_ProductID\" id=\"Order_ProductID\" "
           "value=\"1\"><input type=\"hidden\" name=\"Product\" id=\"Product\" value=\"1\">",
           "<div id=\"Div_CustomInfo\">", "<span Id=\"\">自 定 义 信 息</span>", "<span id=\"Span_Product\">无自定义信息</span>"}) {
    // Streaming the piece names the text that was not found, and EXPECT lets the loop go on to the
    // others.
    EXPECT_TRUE(Has(html, piece)) << piece;
  }
  // The whole select is matched, so exactly one option, that of type 2, may carry "selected".
  EXPECT_TRUE(Has(html, "<select name=\"OrderType\" id=\"OrderType\">\r\n<option value=\"0\">请选择服务类型</option>\r\n"
                        "<option value=\"1\">安装</option>\r\n<option value=\"2\" selected>维修</option>\r\n"
                        "<option value=\"3\">送机</option>\r\n<option value=\"4\">咨询</option>\r\n</select>"));
  EXPECT_FALSE(Has(html, "type=\"submit\""));
}

TEST_F(JobOrderShowTest, ANewOrderHasEmptyIdsAndDatesAndATypeOutsideTheFourNoOption) {
  AddParties();
  // Type 7 lies outside the options 1 to 4, and no man, fault, method or step date is given.
  AddOrder({.type = 7, .date_order = "2008-05-01 14:05:09"});
  const std::string html = Show("1");
  // Split at @@ this gives 1, 0, 1 and three empty values: an id that is not set is written as
  // nothing, not as 0, but its separator stays, so the positions do not shift.
  EXPECT_TRUE(Has(html, " var Str_Order = \"1@@0@@1@@@@@@\";\r\n"));
  EXPECT_TRUE(Has(html, "id=\"ContactDate\" value=\"\" size=\"16\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"ServeEndDate\" value=\"\" size=\"16\">"));
  // The two spaces stand between telephone and mobile, as in "0571-2  138" above, and remain when
  // both are empty.
  EXPECT_TRUE(Has(html, ">工程师联系方式:</td>\r\n    <td>  </td>"));
  EXPECT_TRUE(Has(html, "<select name=\"OrderType\" id=\"OrderType\">\r\n</select>"));
}

TEST_F(JobOrderShowTest, AnIdOfNoOrderAlertsAfterTheHeadAndWritesNoBody) {
  AddParties();
  AddOrder({.type = 2, .date_order = "2008-05-01 14:05:09"});
  // Order 1 exists, so "1.5" would find it if the id were rounded down; "2" is a well-formed id
  // with no order.
  for (const char* id : {"", "1.5", "2", "x"}) {
    FakeRequest request;  // a request of its own, with only this id
    // The new request has a new Application, which lacks the connection until it is published
    // there.
    temp.Publish(request.application());
    // For the empty string no Id is added at all, so that round covers a missing parameter.
    if (*id) request.request().AddQuery("Id", id);
    InterFace page;
    EXPECT_TRUE(testing::Stops([&] { page.JobOrder_ShowOrder(); })) << id;
    const std::string& body = request.Body();
    EXPECT_TRUE(Has(body, "</head><Body onLoad=\"LoadInfo();\">")) << id;
    // The capital S skips the lower-case script tag of the head. Comparing everything from there
    // to the end shows that nothing follows the alert.
    EXPECT_EQ(body.substr(body.find("<Script Language")), Back("工单不存在!")) << id;
    EXPECT_EQ(page.Html, "") << id;
  }
}

}  // namespace
}  // namespace qv

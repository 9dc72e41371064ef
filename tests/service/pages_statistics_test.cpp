// The service statistics page: the calendar set-up and query form, the maintenance men's rows with
// each man's total and the count in its type's cell, the sellers' rows selected by either date (the
// men's and sellers' names escaped as HTML), both bounds inclusive, the period named under the form,
// the present moment when a bound is missing, the bounds entering the statements as converted date
// literals, and the alert for a text that is no date.
#include "frame/interface.h"
#include "tests/service/pages_fixture.h"

namespace qv {
namespace {

using testing::Has;

class StatisticsTest : public testing::ServicePagesTest {
 protected:
  // Men 1 and 2 (李维修, 赵<维修>), dispatched on the days given; seller 1 sells on 2008-05-01 and
  // takes a repair order on 2008-06-01.
  void AddResults() {
    AddParties();
    seed.MaintenanceMan({.name = "赵<维修>"});
    auto dispatched = [&](int type, int man, const char* day) {
      AddOrder({.type = type, .state = 2, .date_order = "2008-04-01 08:00:00", .maintenance_man = man,
                .date_expedite = std::string(day) + " 10:00:00"});
    };
    dispatched(1, 1, "2008-05-01");
    dispatched(2, 1, "2008-05-10");
    dispatched(2, 1, "2008-05-10");
    dispatched(3, 1, "2008-05-31");
    dispatched(4, 2, "2008-05-15");
    dispatched(1, 1, "2008-06-01");
    const int32_t sale = seed.Sale({.coding = "X1", .seller = 1, .client_name = "甲公司", .total = 100,
                                    .add_date = "2008-05-01 09:00:00"});
    seed.SaleProduct({.sale = sale, .product = "KF-25", .number = 3, .price = 10, .total = 30});
    // Seller 2, whose name holds markup, sells on 2008-05-20.
    const int32_t marked = seed.Sale({.coding = "X2", .seller = seed.Seller({.name = "钱<b>&销售"}),
                                      .client_name = "甲公司", .total = 20, .add_date = "2008-05-20 09:00:00"});
    seed.SaleProduct({.sale = marked, .product = "KF-25", .number = 2, .price = 10, .total = 20});
  }
  std::string Statistics() {
    InterFace page;
    page.Statistics();
    return page.Html;
  }
  static constexpr const char* kNoPeriod =
      "<td align=\"right\">统计时段</td>\r\n    <td>未选择(请选择起始时间和结束时间后查询)</td>";
  static std::string Row(std::initializer_list<const char*> cells) {
    std::string html = "  <tr class=\"tdbg\" align=\"center\">\r\n";
    for (const char* cell : cells) html += std::string("    <td>") + cell + "</td>\r\n";
    return html + "  </tr>\r\n";
  }
};

TEST_F(StatisticsTest, WithoutAPostedPeriodTheTablesHoldNoRows) {
  AddResults();
  const std::string html = Statistics();
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 统计结果</title>"));
  EXPECT_TRUE(Has(fake.Body(), "src=\"/Script/Comman.Js\"></script>\r\n<script language=\"javascript\" "
                               "src=\"/Script/PopupCalendar.js\"></script>\r\n"));
  EXPECT_EQ(html.rfind("<Script Language=\"JavaScript\">\r\n"
                       " var oCalendarChs = new PopupCalendar(\"oCalendarChs\");\r\n"
                       " oCalendarChs.weekDaySting = new Array(\"日\",\"一\",\"二\",\"三\",\"四\",\"五\",\"六\");\r\n"
                       " oCalendarChs.monthSting = new Array(\"一月\",\"二月\",\"三月\",\"四月\",\"五月\",\"六月\",\"七月\","
                       "\"八月\",\"九月\",\"十月\",\"十一月\",\"十二月\");\r\n"
                       " oCalendarChs.oBtnTodayTitle = \"今天\"; oCalendarChs.oBtnCancelTitle = \"取消\";\r\n"
                       " oCalendarChs.Init();\r\n"
                       "</Script>\r\n",
                       0),
            0u);
  for (const char* piece :
       {"<form id=\"config\" name=\"config\" method=\"get\" action=\"\" onsubmit=\"return SubmitFrom();\">",
        "<td colspan=\"2\" align=\"center\"> 查 询 设 置</td>",
        "<input name=\"StartDate\" type=\"text\" id=\"StartDate\" value=\"请选择开始时间\" size=\"16\" readonly "
        "onclick=\"getDateString(this,oCalendarChs)\"> 至 <input name=\"EndDate\"",
        "value=\"请选择结束时间\"", "name=\"Submit\" id=\"Submit\" value=\"查询\"", "</form>\r\n</table>\r\n<Br>\r\n",
        "<td colspan=\"5\" align=\"center\">维修员业绩</td>",
        "<tr class=\"Title\" align=\"center\">\r\n    <td>姓&nbsp; &nbsp;名</td>\r\n    <td>工 单 总 数</td>",
        "<td>送 机 工 单 数</td>\r\n  </tr>\r\n</table>\r\n<Br>\r\n",
        "<td colspan=\"3\" align=\"center\">销售员业绩</td>",
        "<td>维 修 工 单 数 量</td>\r\n  </tr>\r\n</table>\r\n"}) {
    EXPECT_TRUE(Has(html, piece)) << piece;
  }
  EXPECT_FALSE(Has(html, "class=\"tdbg\" align=\"center\""));
  EXPECT_TRUE(Has(html, kNoPeriod));
  // One bound alone is ignored as well.
  Form("StartDate", "2008-05-01");
  const std::string one_bound = Statistics();
  EXPECT_FALSE(Has(one_bound, "class=\"tdbg\" align=\"center\""));
  EXPECT_TRUE(Has(one_bound, kNoPeriod));
}

TEST_F(StatisticsTest, APeriodCountsEachMansOrdersByTypeAndTheSellersByEitherDate) {
  AddResults();
  Form("StartDate", "2008-5-1");
  Form("EndDate", "2008-5-31");
  testing::StatementLog log;
  const std::string html = Statistics();
  // Both bounds are inclusive; the order of June 1st is outside.
  EXPECT_TRUE(Has(html, Row({"李维修", "4", "1", "", ""}))) << html;
  EXPECT_TRUE(Has(html, Row({"李维修", "4", "", "2", ""})));
  EXPECT_TRUE(Has(html, Row({"李维修", "4", "", "", "1"})));
  EXPECT_TRUE(Has(html, Row({"赵&lt;维修&gt;", "1", "", "", ""})));
  EXPECT_TRUE(Has(html, "<td align=\"right\">统计时段</td>\r\n    <td>2008-05-01 至 2008-05-31</td>\r\n  </tr>\r\n"
                        "</form>"));
  // The sale falls in the period, the repair order (taken in April) does not.
  EXPECT_TRUE(Has(html, Row({"王销售", "3", "0"})));
  EXPECT_FALSE(Has(html, Row({"王销售", "0", "2"})));
  EXPECT_TRUE(Has(html, Row({"钱&lt;b&gt;&amp;销售", "2", "0"})));
  ASSERT_EQ(log.statements.size(), 3u);
  EXPECT_EQ(log.statements[0], "Select * From [Seller_Success] Where [Sdate] Between '2008-05-01' And '2008-05-31' "
                               "Or [Mdate] Between '2008-05-01' And '2008-05-31'");
  EXPECT_EQ(log.statements[1], "Select * From [Order_Number] Where [OrderDAte] Between '2008-05-01' And '2008-05-31'");
  EXPECT_EQ(log.statements[2], "Select [ManName],Sum([OrderNum]) From [Order_Number] Where [OrderDAte] Between "
                               "'2008-05-01' And '2008-05-31' Group By [ManName]");
}

TEST_F(StatisticsTest, AStartAfterTheEndGivesNoRowsAndAPromptTextAlerts) {
  AddResults();
  Form("StartDate", "2008-06-30");
  Form("EndDate", "2008-04-01");
  EXPECT_FALSE(Has(Statistics(), "class=\"tdbg\" align=\"center\""));

  testing::FakeRequest prompt;
  temp.Publish(prompt.application());
  prompt.request().AddForm("StartDate", "请选择开始时间");
  prompt.request().AddForm("EndDate", "2008-05-31");
  InterFace page;
  EXPECT_TRUE(testing::Stops([&] { page.Statistics(); }));
  EXPECT_TRUE(Has(prompt.Body(), "src=\"/Script/PopupCalendar.js\""));
  EXPECT_EQ(prompt.Body().substr(prompt.Body().find("<Script Language")), Back("请正确填写时间"));
  EXPECT_EQ(page.Html, "");
}

}  // namespace
}  // namespace qv

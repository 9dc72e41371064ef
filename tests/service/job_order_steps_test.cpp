// The processing steps, SaveBaseInfo and OrderList on SQLite: each step's columns and state, steps
// taken again or out of order, the not-found answer for an id of no order (ids past 16 bits
// included), SaveBaseInfo touching only the order's own product row, and one page of a filtered list.
#include <functional>
#include <string>
#include <vector>

#include "frame/global.h"
#include "platform/row_array.h"
#include "service/job_order.h"
#include "tests/service/job_order_fixture.h"

namespace qv {
namespace {

DateValue At(const char* text) {
  DateValue date;
  EXPECT_TRUE(ParseDateText(text, date)) << text;
  return date;
}

class JobOrderStepsTest : public testing::JobOrderTest {
 protected:
  JobOrderStepsTest() {
    client = AddClient("甲公司");
    seller = AddSeller("王销售");
    product = AddProduct("KF-25");
  }
  std::string OrderPage(int32_t id) { return "JobOrder.asp?Action=Modifi&Id=" + std::to_string(id); }
  // The order's columns as the view OrderList gives them, by position.
  Variant ListColumn(int32_t id, int position) {
    const Variant rows = temp.connection->Query("SELECT * FROM [OrderList] WHERE [Id] = ?", {Variant(id)})->GetRows();
    return rows.Rows().At(position, 0);
  }
  int32_t client = 0, seller = 0, product = 0;
};

TEST_F(JobOrderStepsTest, EachStepSetsItsColumnsAndStateAndLeadsToTheOrder) {
  const int32_t man = AddMaintenanceMan("赵师傅");
  // Past 16 bits: the steps' ids are 32-bit.
  Run("INSERT INTO [SQLITE_SEQUENCE] ([name], [seq]) VALUES ('Order_Service', 39999)");
  const int32_t id = AddOrder(client, seller, product);
  ASSERT_EQ(id, 40000);
  JobOrder order;

  EXPECT_EQ(AlertOf([&] { order.Submit_Contact(At("2026-03-06 08:00"), At("2026-03-05 17:20:05"), id); }),
            Saved(OrderPage(id), "已联系用户!"));
  EXPECT_EQ(ListColumn(id, 24).Text(), "2026-03-06 08:00:00");
  EXPECT_EQ(ListColumn(id, 25).Text(), "2026-03-05 17:20:05");
  EXPECT_EQ(ListColumn(id, 36).CLng(), JobOrder::JobState_Contacted);

  EXPECT_EQ(AlertOf([&] { order.Submit_Expedite(man, At("2026-03-06"), id); }), Saved(OrderPage(id), "已人力调配!"));
  EXPECT_EQ(ListColumn(id, 15).CLng(), man);
  EXPECT_EQ(ListColumn(id, 16).Text(), "赵师傅");
  EXPECT_EQ(ListColumn(id, 26).Text(), "2026-03-06");
  EXPECT_EQ(ListColumn(id, 1).Text(), "已人力调配");

  EXPECT_EQ(AlertOf([&] { order.Submit_Service(4, 9, At("2026-03-06 09:00"), At("2026-03-06 11:30"), id); }),
            Saved(OrderPage(id), "已结单!"));
  EXPECT_EQ(ListColumn(id, 29).CLng(), 4);
  EXPECT_EQ(ListColumn(id, 30).CLng(), 9);
  EXPECT_EQ(ListColumn(id, 27).Text(), "2026-03-06 09:00:00");
  EXPECT_EQ(ListColumn(id, 28).Text(), "2026-03-06 11:30:00");
  EXPECT_EQ(ListColumn(id, 36).CLng(), JobOrder::JobState_Closed);

  // No step reads the state: contacting a closed order sets it back.
  AlertOf([&] { order.Submit_Contact(At("2026-03-07"), At("2026-03-07"), id); });
  EXPECT_EQ(ListColumn(id, 36).CLng(), JobOrder::JobState_Contacted);
  EXPECT_EQ(ListColumn(id, 29).CLng(), 4);
}

TEST_F(JobOrderStepsTest, AStepOrSaveOnAnIdOfNoOrderAnswersNotFoundAndChangesNothing) {
  const int32_t id = AddOrder(client, seller, product);
  const int32_t missing = id + 1;
  JobOrder order;
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"contact", [&] { order.Submit_Contact(At("2026-03-06"), At("2026-03-06"), missing); }},
      {"expedite", [&] { order.Submit_Expedite(1, At("2026-03-06"), missing); }},
      {"service", [&] { order.Submit_Service(1, 1, At("2026-03-06"), At("2026-03-06"), missing); }},
      {"save", [&] { order.SaveBaseInfo(missing, "SN2", id, 1, "", At("2026-03-06"), "好", ""); }},
  };
  for (const auto& [what, call] : calls) EXPECT_EQ(AlertOf(call), Back("工单不存在!")) << what;
  EXPECT_EQ(ListColumn(id, 36).CLng(), JobOrder::JobState_New);
  EXPECT_EQ(ListColumn(id, 19).Text(), "SN1");
}

TEST_F(JobOrderStepsTest, SaveBaseInfoWritesTheOrderAndOnlyItsOwnProductRow) {
  const int32_t mine = AddOrder(client, seller, product, JobOrder::JobType_Repair, "SN1");
  const int32_t other = AddOrder(client, seller, product, JobOrder::JobType_Repair, "SN7");
  const int32_t my_row = ListColumn(mine, 37).CLng();
  const int32_t other_row = ListColumn(other, 37).CLng();
  JobOrder order;

  // Another order's product row is left alone.
  EXPECT_FALSE(testing::Stops([&] { order.SaveBaseInfo(mine, "SN9", other_row, 2, "", At("2026-03-06"), "好", ""); }));
  EXPECT_EQ(ListColumn(other, 19).Text(), "SN7");
  EXPECT_EQ(ListColumn(mine, 19).Text(), "SN1");

  order.CustomInfo("颜色|白");
  EXPECT_FALSE(testing::Stops([&] {
    order.SaveBaseInfo(mine, "SN9", my_row, JobOrder::JobType_Install, "缺配件", At("2026-03-08 10:15"), "满意 'ok'",
                       "it's\nfine");
  }));
  EXPECT_EQ(ListColumn(mine, 19).Text(), "SN9");
  EXPECT_EQ(ListColumn(mine, 3).Text(), "颜色|白");
  EXPECT_EQ(ListColumn(mine, 34).CLng(), JobOrder::JobType_Install);
  EXPECT_EQ(ListColumn(mine, 32).Text(), "缺配件");
  EXPECT_EQ(ListColumn(mine, 31).Text(), "2026-03-08 10:15:00");
  EXPECT_EQ(ListColumn(mine, 35).Text(), "满意 'ok'");        // quoted in the statement, stored as given
  EXPECT_EQ(ListColumn(mine, 33).Text(), "it&#39;s<br>fine");  // the remark is stored HTML-encoded
  EXPECT_EQ(ListColumn(mine, 36).CLng(), JobOrder::JobState_New);

  // CustomInfo never assigned: its empty text is written.
  JobOrder fresh;
  fresh.SaveBaseInfo(mine, "SN9", my_row, 1, "", At("2026-03-08"), "好", "");
  EXPECT_EQ(ListColumn(mine, 3).Text(), "");
}

TEST_F(JobOrderStepsTest, OrderListGivesOnePageOfTheMatchingOrdersNewestFirst) {
  const int32_t other_client = AddClient("乙公司");
  for (int i = 0; i < 30; ++i) AddOrder(i % 5 == 0 ? other_client : client, seller, product);
  {
    JobOrder order;
    order.OrderList();
    const RowArray& page = order.Arr_OrderList.Rows();
    ASSERT_EQ(page.RowCount(), 20);
    EXPECT_EQ(page.At(0, 0).CLng(), 30);
    EXPECT_EQ(page.At(0, 19).CLng(), 11);
    EXPECT_EQ(Global().RecordCount, 30);
  }
  // Page 2 of the filter: the 24 orders of 甲公司 (every id but 1, 6, 11, ...) leave 4 for it.
  fake.request().AddQuery("page", "2");
  JobOrder order;
  order.OrderList("[ClientName] = '甲公司'");
  EXPECT_EQ(Global().RecordCount, 24);
  const RowArray& page = order.Arr_OrderList.Rows();
  ASSERT_EQ(page.RowCount(), 4);
  EXPECT_EQ(page.At(0, 0).CLng(), 5);
  EXPECT_EQ(page.At(0, 3).CLng(), 2);
  EXPECT_EQ(page.At(6, 3).Text(), "甲公司");
}

}  // namespace
}  // namespace qv

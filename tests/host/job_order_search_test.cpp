// The job order list's search condition on SQLite: typed client names, addresses, phones and days
// give exactly the orders whose client columns contain the text (LIKE wildcards, quotes, a backslash
// and ASCII case taken as typed; a deleted client's orders never match a client term), newest first,
// counted and paged like every list.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/global.h"
#include "host/pages/job_order_search.h"
#include "platform/ado.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "service/job_order.h"
#include "tests/service/job_order_fixture.h"

namespace qv {
namespace {

struct SeededOrder {
  int32_t id;
  int client;  // index into the clients below
  int day;     // of March 2026
  int state;
};

class JobOrderSearchTest : public testing::JobOrderTest {
 protected:
  // The in-process host suites leave new database files refused, as a running server does.
  static void SetUpTestSuite() { ado::CreateMissingDatabaseFiles(true); }

  JobOrderSearchTest() {
    const struct {
      const char* name;
      const char* address;
      const char* tel;
    } clients[] = {
        {"Ab_c 100%", "北街1号", "555-1234"},   // 0
        {"abXc", "北街2号", "555-9999"},         // 1: "b_c" would match it as a wildcard
        {"O'Brien", "南街1号", "555-1234"},      // 2
        {"Back\\slash", "南街2号", "666-1234"},  // 3
        {"XAB_C", "东街1号", "777-0000"},        // 4: "b_c" in another ASCII case
        {"Ab_c gone", "北街1号", "555-1234"},    // 5: deleted below, its orders stay
    };
    for (const auto& c : clients) {
      Run("INSERT INTO [Client_Main] ([Name],[Address],[Tel]) VALUES (?, ?, ?)",
          {Variant(c.name), Variant(c.address), Variant(c.tel)});
      client_ids_.push_back(LastId());
    }
    const int32_t seller = AddSeller("王销售");
    const int32_t product = AddProduct("KF-25");
    // Taken at 10:00, then one in the last second of a day and one at the next midnight, stored as
    // Order_Insert stores the time taken (a date value; midnight is the day alone).
    auto add = [&](int client, int day, int state, const std::string& time) {
      const SeededOrder order{AddOrder(client_ids_[client], seller, product), client, day, state};
      const Variant taken(Variant("2026-03-0" + std::to_string(day) + " " + time).CDate());
      Run("UPDATE [Order_Service] SET [State] = ?, [Date_Order] = ? WHERE [Id] = ?",
          {Variant(order.state), taken, Variant(order.id)});
      orders_.push_back(order);
    };
    for (int i = 0; i < 72; ++i) add(i % 6, 1 + i % 4, i % 3, "10:00:00");
    add(0, 2, 0, "23:59:59");
    add(0, 3, 0, "00:00:00");
    Run("DELETE FROM [Client_Main] WHERE [Id] = ?", {Variant(client_ids_[5])});
  }

  // The ids of the seeded orders that pass, newest first.
  std::vector<int32_t> Expected(const std::function<bool(const SeededOrder&)>& passes) const {
    std::vector<int32_t> ids;
    for (auto order = orders_.rbegin(); order != orders_.rend(); ++order) {
      if (passes(*order)) ids.push_back(order->id);
    }
    return ids;
  }

  // The ids of one page of the list searched with the query, and the total it counts.
  std::vector<int32_t> Listed(const std::string& query, int page, int32_t& total) {
    testing::FakeRequest request;
    temp.Publish(request.application());
    request.request().ParseQuery(query + "&page=" + std::to_string(page));
    JobOrder order;
    order.OrderList(Variant(host::JobOrderSearchFilter(request.request())));
    total = Global().RecordCount;
    std::vector<int32_t> ids;
    if (order.Arr_OrderList.IsRows()) {
      const RowArray& rows = order.Arr_OrderList.Rows();
      for (int r = 0; r < rows.RowCount(); ++r) ids.push_back(rows.At(0, r).CLng());
    }
    fake.MakeCurrent();
    return ids;
  }

  std::vector<int32_t> client_ids_;
  std::vector<SeededOrder> orders_;
};

TEST_F(JobOrderSearchTest, ASearchListsTheSameOrdersInTheSameOrderOnEveryPage) {
  auto of_clients = [](std::set<int> clients) {
    return [clients](const SeededOrder& o) { return clients.count(o.client) > 0; };
  };
  const struct {
    std::string query;
    std::function<bool(const SeededOrder&)> passes;
  } cases[] = {
      {"Name=b_c", of_clients({0, 4})},
      {"Name=B", of_clients({0, 1, 2, 3, 4})},
      {"Name=100%25", of_clients({0})},
      {"Name=%25", of_clients({0})},
      {"Name=%27", of_clients({2})},
      {"Name=%5C", of_clients({3})},
      {"Name=gone", of_clients({})},
      {"Address=" + UrlEncodeCp936("北街1"), of_clients({0})},
      {"Tel=1234", of_clients({0, 2, 3})},
      {"Tel=555-1234&Name=b", of_clients({0, 2})},
      {"Name=+b+&Address=" + UrlEncodeCp936("街") + "&Show=New",
       [](const SeededOrder& o) { return o.client < 5 && o.state == 0; }},
      {"AddDate=2026-03-02", [](const SeededOrder& o) { return o.day == 2; }},
      {"AddDate=2026-03-03", [](const SeededOrder& o) { return o.day == 3; }},
      {"AddDate=2026-3-2+18:00&Tel=555", [](const SeededOrder& o) { return o.day == 2 && o.client <= 2; }},
  };
  for (const auto& c : cases) {
    const std::vector<int32_t> expected = Expected(c.passes);
    int32_t total = -1;
    std::vector<int32_t> listed = Listed(c.query, 1, total);
    EXPECT_EQ(total, static_cast<int32_t>(expected.size())) << c.query;
    if (expected.size() > 20) {
      const std::vector<int32_t> second = Listed(c.query, 2, total);
      listed.insert(listed.end(), second.begin(), second.end());
    }
    const size_t shown = std::min<size_t>(expected.size(), 40);
    EXPECT_EQ(listed, std::vector<int32_t>(expected.begin(), expected.begin() + shown)) << c.query;
  }
}

// The text of the condition is what the list's statement forms and page form recognise: it stays as
// the search builder's templates give it.
TEST_F(JobOrderSearchTest, TheConditionJoinsItsTermsInTheirFixedForms) {
  const struct {
    std::string query;
    std::string condition;
  } cases[] = {
      {"Name=b_c&Tel=1&Show=End",
       "[Id] In (Select [Id] From [Order_Service] Where [ClientId] In (Select [Id] From [Client_Main] Where "
       "[Name] Like '%b\\_c%' Escape '\\' And [Tel] Like '%1%' Escape '\\')) And [State] = 3"},
      {"AddDate=2026-3-2+18:00&OrderType=" + UrlEncodeCp936("维修") + "&Show=Service",
       "[Date_Order] >= '2026-03-02' And [Date_Order] < '2026-03-03' And [TypeName] = '维修' And [State] In (1,2)"},
  };
  for (const auto& c : cases) {
    testing::FakeRequest request;
    request.request().ParseQuery(c.query);
    EXPECT_EQ(host::JobOrderSearchFilter(request.request()), c.condition) << c.query;
  }
  fake.MakeCurrent();
}

}  // namespace
}  // namespace qv

// The job order lookup cache: loaded once by the first JobOrder that finds it missing (the eight
// queries in order), reloaded after a clearing or while the sort table is empty, stored only when all
// eight queries succeed; and the packed lookup texts built from each object's own copies.
#include <string>
#include <vector>

#include "frame/entity_lookup_cache.h"
#include "service/info_cache.h"
#include "service/job_order.h"
#include "tests/service/job_order_fixture.h"

namespace qv {
namespace {

using testing::StatementLog;
using testing::Stops;

const std::vector<std::string> kEightQueries = [] {
  std::vector<std::string> queries;
  for (const auto& entry : kLookupCache) queries.emplace_back(entry.query);
  return queries;
}();

class InfoCacheTest : public testing::JobOrderTest {
 protected:
  InfoCacheTest() {
    seed.Sort({.id = 1, .name = "家电", .parent = 0, .type = 1});
    seed.Sort({.id = 5, .name = "空调", .parent = 1, .type = 2});
  }
  Variant Entry(const char* entry) { return fake.application().Get(LookupCacheKey(entry)); }
};

TEST_F(InfoCacheTest, TheFirstOrderLoadsTheEightEntriesAndTheNextOneOnlyCopiesThem) {
  {
    StatementLog log;
    JobOrder first;
    EXPECT_EQ(log.statements, kEightQueries);
  }
  StatementLog log;
  JobOrder second;
  EXPECT_TRUE(log.statements.empty());
  EXPECT_EQ(second.Prduoct_Sort().Text(), "1$家电$0$1@@5$空调$1$2");
}

TEST_F(InfoCacheTest, ChangesReachTheOrdersOnlyAfterAClearing) {
  AddClient("甲公司");
  const int32_t seller = AddSeller("王销售");
  JobOrder{};  // loads the cache
  AddClient("乙公司");
  Run("UPDATE [Seller] SET [Name] = '李销售' WHERE [Id] = ?", {Variant(seller)});
  {
    JobOrder before;
    EXPECT_EQ(before.Client_Info().Text(), "甲公司");
    EXPECT_EQ(before.Seller_Info().Text(), std::to_string(seller) + "$王销售");
  }
  ClearLookupCache(fake.application());
  JobOrder after;
  EXPECT_EQ(after.Client_Info().Text(), "甲公司|乙公司");
  EXPECT_EQ(after.Seller_Info().Text(), std::to_string(seller) + "$李销售");
}

TEST_F(InfoCacheTest, WithoutAnySortEveryOrderReloads) {
  Run("DELETE FROM [Product_Sort]");
  JobOrder{};  // loads the cache
  StatementLog log;
  JobOrder next;
  EXPECT_EQ(log.statements, kEightQueries);
  EXPECT_EQ(next.Prduoct_Sort().Text(), "");
}

TEST_F(InfoCacheTest, AFailingQueryLeavesTheCacheUnstored) {
  Run("DROP TABLE [MaintainCode]");
  EXPECT_TRUE(Stops([] { JobOrder order; }));
  for (const auto& entry : kLookupCache) EXPECT_TRUE(Entry(entry.name).IsEmpty()) << entry.name;
}

TEST_F(InfoCacheTest, PackedTextsJoinRecordsAndFieldsAsTheScriptsReadThem) {
  AddClient("甲公司");
  AddClient("A|B");  // a name holding the separator splits there: nothing is escaped
  seed.FailCode({.id = 3, .name = "不制冷", .coding = "F1"});
  seed.FailCode({.id = 4, .name = "漏水", .coding = "F2", .maintain_ids = "1|2"});
  seed.MaintainCode({.id = 1, .name = "加氟", .coding = "M1"});
  seed.MaintenanceMan({.id = 7, .name = "赵师傅"});
  seed.SortConfig({.id = 2, .sort = 5, .order_info = "颜色|尺寸", .fail_codes = "3|4", .maintain_term = 365});
  seed.Product({.id = 9, .name = "KF-25", .sort = 5});
  JobOrder order;
  EXPECT_EQ(order.Client_Info().Text(), "甲公司|A|B");
  EXPECT_EQ(order.FailCode_Info().Text(), "3$不制冷$@@4$漏水$1|2");
  EXPECT_EQ(order.MaintainCode_Info().Text(), "1$加氟");
  EXPECT_EQ(order.MaintenanceMan_Info().Text(), "7$赵师傅");
  EXPECT_EQ(order.Product_SortConfig().Text(), "2$5$颜色|尺寸$3|4$365");
  EXPECT_EQ(order.Product_Info().Text(), "9$KF-25$5");
  EXPECT_EQ(order.Seller_Info().Text(), "");  // no seller at all

  // Each object reads its own copies: replacing one changes only that object's text.
  order.Arr_ProductSort = Variant();
  EXPECT_EQ(order.Prduoct_Sort().Text(), "");
  EXPECT_EQ(JobOrder().Prduoct_Sort().Text(), "1$家电$0$1@@5$空调$1$2");
}

}  // namespace
}  // namespace qv

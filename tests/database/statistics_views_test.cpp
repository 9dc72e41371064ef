// The statistics' views and statement forms on awkward rows (deleted men and sellers, men whose names
// differ only in case, orders on a period's first and last day, dates with times, a day stored as a
// number, a type and a man stored as text): the statements run as their forms give what they give
// straight through the views, the sellers' view gives the rows its one-view first definition gave, and
// a database holding that definition is brought to the current one at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/schema.h"
#include "platform/ado.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::TempDatabase;

// The sellers' view as the first version made it: both kinds of rows in one view.
constexpr const char* kFirstSellerSuccess = R"sql(
CREATE VIEW [Seller_Success] AS
SELECT v.[SellerId] AS [SellerId], s.[Name] AS [SellerName], SUM(vp.[Number]) AS [SellNum],
       date(v.[AddDate]) AS [Day], 0 AS [RepairNum], date(v.[AddDate]) AS [Sdate], NULL AS [Mdate]
FROM [Finance_Vendition_Order] v
JOIN [Vendition_Product] vp ON vp.[OrderId] = v.[Id]
LEFT JOIN [Seller] s ON s.[Id] = v.[SellerId]
GROUP BY v.[SellerId], s.[Name], date(v.[AddDate])
UNION ALL
SELECT o.[SellerId], s.[Name], 0, date(o.[Date_Order]), COUNT(*), NULL, date(o.[Date_Order])
FROM [Order_Service] o
LEFT JOIN [Seller] s ON s.[Id] = o.[SellerId]
WHERE o.[Type] = 2
GROUP BY o.[SellerId], s.[Name], date(o.[Date_Order]);
)sql";

const std::vector<std::string> kTotalColumns = {"ManName", "Sum([OrderNum])"};
const std::vector<std::string> kSellerColumns = {"SellerId", "SellerName", "SellNum", "Day", "RepairNum", "Sdate", "Mdate"};

class StatisticsViewsTest : public ::testing::Test {
 protected:
  ado::Connection& db() { return *temp.connection; }
  void Run(const std::string& sql) { db().ExecuteScript(sql); }
  // Every row, each value read by its column's name with its subtype and text (NULL marked), in order.
  static std::vector<std::string> Answer(const std::shared_ptr<ado::Recordset>& rs, const std::vector<std::string>& names) {
    std::vector<std::string> rows = {std::to_string(rs->FieldCount()) + " columns"};
    for (; !rs->Eof(); rs->MoveNext()) {
      std::string row;
      for (const std::string& name : names) {
        const Variant value = rs->Fields(name);
        row += std::to_string(static_cast<int>(value.type())) + ":" + (value.IsNull() ? "<null>" : value.Text()) + "|";
      }
      rows.push_back(row);
    }
    return rows;
  }
  void AddRows() {
    Run("INSERT INTO [Seller] ([Name],[Tel]) VALUES ('王销售','1'), ('赵销售','2'), ('gone','3');"
        "INSERT INTO [MaintenanceMan] ([Name],[Tel],[Mobile]) VALUES ('Li','1','1'), ('LI','2','2'), ('孙维修','3','3'),"
        " ('gone','4','4');"
        "DELETE FROM [Seller] WHERE [Id] = 3; DELETE FROM [MaintenanceMan] WHERE [Id] = 4;");
    const char* orders[][4] = {
        // seller, type, day taken, man and dispatch day
        {"1", "2", "'2008-05-01 00:00:00'", "1, '2008-05-01 00:00:00'"},
        {"1", "2", "'2008-05-31 23:59:59'", "1, '2008-05-31 23:59:59'"},
        {"2", "1", "'2008-05-10 09:00:00'", "2, '2008-05-10 09:00:00'"},
        {"2", "'2'", "'2008-05-10'", "'2', '2008-05-10'"},
        {"3", "2", "'2008-05-15 08:00:00'", "4, '2008-05-15 08:00:00'"},
        {"1", "3", "'2008-04-30 23:59:59'", "3, '2008-04-30 23:59:59'"},
        {"2", "2", "'2008-06-01 00:00:00'", "3, '2008-06-01 00:00:00'"},
        {"1", "'x'", "'2008-05-20'", "3, 2454607.5"},  // 2008-05-20 as a day number
        {"1", "4", "'2008-05-20'", "NULL, NULL"},
        {"2", "1", "'2008-05-20'", "3, NULL"},
    };
    for (const auto& o : orders) {
      Run(std::string("INSERT INTO [Order_Service] ([ClientId],[SellerId],[Type],[State],[Date_Order],[MaintenanceMan],"
                      "[Date_Expedite]) VALUES (1,") + o[0] + "," + o[1] + ",2," + o[2] + "," + o[3] + ");");
    }
    Run("INSERT INTO [Finance_Vendition_Order] ([Coding],[SellerId],[StockId],[ClientName],[State],[PayMode],[AddDate]) "
        "VALUES ('XS1',1,1,'甲',1,1,'2008-05-01 00:00:00'), ('XS2',2,1,'乙',1,1,'2008-05-31 23:59:59'),"
        " ('XS3',3,1,'丙',1,1,'2008-05-31'), ('XS4',1,1,'丁',1,1,'2008-06-01 00:00:00');"
        "INSERT INTO [Vendition_Product] ([OrderId],[ProductName],[Number],[Price],[Total],[StockId]) VALUES "
        "(1,'KF-25',2,1,2,1), (1,'KF-35',3,1,3,1), (2,'KF-25',1,1,1,1), (3,'KF-25',4,1,4,1), (4,'KF-25',5,1,5,1);");
  }
  TempDatabase temp;
};

// The periods the page asks: a month, its first and its last day, a moment (no period picked), none.
const std::pair<const char*, const char*> kPeriods[] = {
    {"2008-05-01", "2008-05-31"}, {"2008-05-01", "2008-05-01"}, {"2008-05-31", "2008-05-31"},
    {"2008-05-10 12:00:00", "2008-05-10 12:00:00"}, {"2008-04-01", "2008-06-30"}, {"2009-01-01", "2009-01-31"}};

TEST_F(StatisticsViewsTest, TheStatementsRunAsTheirFormsGiveWhatTheViewsGive) {
  AddRows();
  for (const auto& [start, end] : kPeriods) {
    const std::string period = std::string(" Between '") + start + "' And '" + end + "'";
    const std::pair<std::string, std::vector<std::string>> statements[] = {
        {"Select [ManName],Sum([OrderNum]) From [Order_Number] Where [OrderDAte]" + period + " Group By [ManName]",
         kTotalColumns},
        {"Select * From [Seller_Success] Where [Sdate]" + period + " Or [Mdate]" + period, kSellerColumns}};
    for (const auto& [statement, names] : statements) {
      EXPECT_EQ(Answer(db().Execute(statement), names), Answer(db().Query(statement), names)) << statement;
    }
  }
  // The case-different names count apart only where the view tells them apart: "Li" and "LI" are one name.
  EXPECT_EQ(Answer(db().Execute("Select [ManName],Sum([OrderNum]) From [Order_Number] Where [OrderDAte] Between "
                                "'2008-05-01' And '2008-05-31' Group By [ManName]"), kTotalColumns).size(), 3u);
}

TEST_F(StatisticsViewsTest, TheSellersViewGivesTheRowsOfItsFirstDefinitionAndReplacesIt) {
  AddRows();
  const std::string current = db().Query("SELECT [sql] FROM [sqlite_master] WHERE [name] = 'Seller_Success'")->Fields(0).Text();
  auto rows = [&](const std::string& where) {
    return Answer(db().Query("SELECT * FROM [Seller_Success]" + where), kSellerColumns);
  };
  const std::vector<std::string> wheres = {"", " WHERE [Sdate] BETWEEN '2008-05-01' AND '2008-05-31'",
                                           " WHERE [Mdate] BETWEEN '2008-05-31' AND '2008-06-01' OR [Sdate] IS NULL"};
  std::vector<std::vector<std::string>> now;
  for (const std::string& where : wheres) now.push_back(rows(where));
  Run(std::string("DROP VIEW [Seller_Success]; DROP VIEW [Seller_Sales_Day]; DROP VIEW [Seller_Repair_Day];") +
      kFirstSellerSuccess);
  for (size_t i = 0; i < wheres.size(); ++i) EXPECT_EQ(rows(wheres[i]), now[i]) << wheres[i];

  database::CreateSchema(db());
  EXPECT_EQ(db().Query("SELECT [sql] FROM [sqlite_master] WHERE [name] = 'Seller_Success'")->Fields(0).Text(), current);
  for (size_t i = 0; i < wheres.size(); ++i) EXPECT_EQ(rows(wheres[i]), now[i]) << wheres[i];
}

}  // namespace
}  // namespace qv

// The schema at start: a database made by the first version (list views joined with LEFT JOIN, none of
// the later indexes) is brought up to date keeping every row, its lists read the same rows and values
// as before, every filter of the lists finds the same rows through the new views, and a start on an
// up-to-date database changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "database/schema.h"
#include "database/schema_upgrades.h"
#include "platform/ado.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::TempDatabase;

const char* const kListViews[] = {"OrderList", "Stock_Product", "VIEW_PurchaseOrder", "Vendition_Order", "PrepareShow"};
const char* const kTables[] = {"Order_Service", "Order_Product", "Client_Main", "Seller", "MaintenanceMan",
                               "Product_Product", "Stock_OnHand", "Finance_Purchase_Order", "Finance_Vendition_Order",
                               "Finance_Prepare_Order"};

std::string FirstListViews() {
  std::ifstream file(QV_SOURCE_DIR "/tests/database/first_list_views.sql");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The indexes that the upgrade steps add, by name.
std::vector<std::string> UpgradeIndexes() {
  std::vector<std::string> names;
  static const std::regex kIndex(R"(CREATE (UNIQUE )?INDEX IF NOT EXISTS \[([A-Za-z_]+)\])");
  for (const database::SchemaUpgrade& step : database::SchemaUpgrades()) {
    const std::string script(step.script);
    for (std::sregex_iterator it(script.begin(), script.end(), kIndex), end; it != end; ++it) names.push_back((*it)[2]);
  }
  return names;
}

class SchemaUpgradeTest : public ::testing::Test {
 protected:
  ado::Connection& db() { return *temp.connection; }
  void Run(const std::string& sql) { db().ExecuteScript(sql); }
  std::string Text(const std::string& sql) {
    auto rs = db().Query(sql);
    return rs->Eof() ? "" : rs->Fields(0).Text();
  }
  // Every row of a query, each value as text (NULL marked), rows in the query's order.
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    for (auto rs = db().Query(sql); !rs->Eof(); rs->MoveNext()) {
      std::string row;
      for (int c = 0; c < rs->FieldCount(); ++c) row += (rs->Fields(c).IsNull() ? "<null>" : rs->Fields(c).Text()) + "|";
      rows.push_back(row);
    }
    return rows;
  }
  std::map<std::string, std::string> ViewDefinitions() {
    std::map<std::string, std::string> views;
    for (const std::string& row : Rows("SELECT [name], [sql] FROM [sqlite_master] WHERE [type] = 'view'")) {
      views[row.substr(0, row.find('|'))] = row;
    }
    return views;
  }
  // Turns the database into one the first version made: its list views, none of the later indexes.
  void MakeFirstVersion() {
    for (const std::string& index : UpgradeIndexes()) Run("DROP INDEX [" + index + "];");
    for (const char* view : kListViews) Run(std::string("DROP VIEW [") + view + "];");
    Run(FirstListViews());
  }
  // Rows of every list, with a deleted client, seller, man, product, stock and provider behind some.
  void AddRows() {
    Run("INSERT INTO [Client_Main] ([Name],[Address],[Tel]) VALUES ('甲公司','路1号','123'), ('乙公司','路2号','456');"
        "INSERT INTO [Seller] ([Name],[Tel]) VALUES ('王销售','1'), ('赵销售','2');"
        "INSERT INTO [MaintenanceMan] ([Name],[Tel],[Mobile]) VALUES ('李维修','3','4'), ('孙维修','5','6');"
        "INSERT INTO [Product_Product] ([Name],[SortId]) VALUES ('KF-25',2), ('KF-35',2);"
        "INSERT INTO [Finance_Stock_Name] ([Coding],[Name]) VALUES ('K1','一号库'), ('K2','二号库');"
        "INSERT INTO [Provider_Main] ([Name],[Address],[Tel]) VALUES ('供应商','路','7'), ('旧供应商','路','8');");
    const char* orders[][6] = {
        // client, seller, type, state, day taken, man
        {"1", "1", "2", "0", "2008-05-01 14:05:09", "NULL"}, {"2", "2", "1", "1", "2008-05-02 09:00:00", "1"},
        {"2", "1", "3", "2", "2008-05-02 23:59:59", "2"},    {"1", "2", "4", "3", "2008-05-03 00:00:00", "2"},
        {"1", "1", "2", "3", "2008-05-04 10:00:00", "1"},
    };
    int product = 0;
    for (const auto& o : orders) {
      Run(std::string("INSERT INTO [Order_Service] ([ClientId],[SellerId],[Type],[State],[Date_Order],[MaintenanceMan]) "
                      "VALUES (") + o[0] + "," + o[1] + "," + o[2] + "," + o[3] + ",'" + o[4] + "'," + o[5] + ");"
          "INSERT INTO [Order_Product] ([OrderId],[ProductId],[ProductSerialNum]) VALUES (last_insert_rowid()," +
          std::to_string(product++ % 2 + 1) + ",'SN');");
    }
    Run("INSERT INTO [Stock_OnHand] ([ProductName],[StockId],[Number]) VALUES ('KF-25',1,3), ('KF-35',2,0);"
        "INSERT INTO [Finance_Purchase_Order] ([Coding],[ProviderId],[StockId],[Total],[PayMode],[OrderDate]) "
        "VALUES ('CG1',1,1,10,1,'2008-05-01'), ('CG2',2,2,20,2,'2008-05-02');"
        "INSERT INTO [Finance_Vendition_Order] ([Coding],[SellerId],[StockId],[ClientName],[State],[PayMode],[AddDate]) "
        "VALUES ('XS1',1,1,'甲公司',1,1,'2008-05-01'), ('XS2',2,2,'乙公司',0,2,'2008-05-02');"
        "INSERT INTO [Finance_Prepare_Order] ([Coding],[OutStockId],[InStockId],[AddDate]) VALUES ('DB1',1,2,'2008-05-01');"
        "DELETE FROM [Client_Main] WHERE [Id] = 2; DELETE FROM [Seller] WHERE [Id] = 2;"
        "DELETE FROM [MaintenanceMan] WHERE [Id] = 2; DELETE FROM [Product_Product] WHERE [Id] = 2;"
        "DELETE FROM [Finance_Stock_Name] WHERE [Id] = 2; DELETE FROM [Provider_Main] WHERE [Id] = 2;");
  }
  std::map<std::string, std::vector<std::string>> Lists() {
    std::map<std::string, std::vector<std::string>> lists;
    for (const char* view : kListViews) lists[view] = Rows(std::string("SELECT * FROM [") + view + "] ORDER BY [Id] DESC");
    for (const char* table : kTables) lists[table] = Rows(std::string("SELECT * FROM [") + table + "]");
    return lists;
  }
  TempDatabase temp;
};

TEST_F(SchemaUpgradeTest, AFirstVersionDatabaseIsUpgradedAtStartKeepingEveryRowAndListingItAlike) {
  const auto current_views = ViewDefinitions();
  MakeFirstVersion();
  AddRows();
  const auto before = Lists();
  ASSERT_NE(ViewDefinitions(), current_views);
  ASSERT_NE(Text("SELECT [sql] FROM [sqlite_master] WHERE [name] = 'OrderList'").find("LEFT JOIN"), std::string::npos);

  auto restarted = std::make_shared<ado::Connection>();
  restarted->Open("Database=quelvintorad;");
  database::CreateSchema(*restarted);

  EXPECT_EQ(ViewDefinitions(), current_views);
  for (const std::string& index : UpgradeIndexes()) {
    EXPECT_EQ(Text("SELECT count(*) FROM [sqlite_master] WHERE [type] = 'index' AND [name] = '" + index + "'"), "1")
        << index;
  }
  EXPECT_EQ(Lists(), before);
  // The orders behind the deleted client, seller, man and product are still listed, their names empty.
  EXPECT_EQ(Text("SELECT count(*) FROM [OrderList] WHERE [ClientName] IS NULL"), "2");
  EXPECT_EQ(Text("SELECT count(*) FROM [OrderList]"), "5");
}

TEST_F(SchemaUpgradeTest, AStartOnAnUpToDateDatabaseChangesNothing) {
  const std::string version = Text("PRAGMA schema_version");
  database::CreateSchema(db());
  database::CreateSchema(db());
  EXPECT_EQ(Text("PRAGMA schema_version"), version);
}

TEST_F(SchemaUpgradeTest, EveryListFilterFindsTheRowsTheFirstViewsFound) {
  AddRows();
  std::string first = FirstListViews();
  for (const char* view : kListViews) {
    first = std::regex_replace(first, std::regex(std::string("CREATE VIEW \\[") + view + "\\]"),
                               std::string("CREATE VIEW [First_") + view + "]");
  }
  Run(first);
  struct Case { const char* view; const char* where; };
  const Case cases[] = {
      {"OrderList", "1 = 1"},
      {"OrderList", "[State] = 0"},
      {"OrderList", "[State] In (1,2)"},
      {"OrderList", "[ClientName] Like '%甲%' Escape '\\'"},
      {"OrderList", "[ClientTel] Like '%12%' Escape '\\'"},
      {"OrderList", "[ClientAddress] Like '%路%' Escape '\\'"},
      {"OrderList", "[Date_Order] >= '2008-05-02' And [Date_Order] < '2008-05-03'"},
      {"OrderList", "[TypeName] = '维修'"},
      {"OrderList", "[ProductName] IS NULL Or [SellerName] IS NULL Or [ManName] IS NULL"},
      {"Stock_Product", "CHARINDEX ('号',StockName)>0"},
      {"Stock_Product", "[Number] = 0"},
      {"VIEW_PurchaseOrder", "[ProviderName] IS NULL"},
      {"Vendition_Order", "[SellerName] IS NULL Or [StockName] IS NULL"},
      {"PrepareShow", "[InStockName] IS NULL"},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(" WHERE ") + c.where + " ORDER BY [Id] DESC";
    const auto rows = Rows(std::string("SELECT * FROM [") + c.view + "]" + where);
    EXPECT_FALSE(rows.empty()) << c.view << where;
    EXPECT_EQ(rows, Rows(std::string("SELECT * FROM [First_") + c.view + "]" + where)) << c.view << where;
  }
}

// The row view that a page of the job order list reads its rows through gives every order as OrderList
// does, value for value and of the same kind: behind deleted parties and products, without a product
// row, and with a second product row behind a first whose product was deleted.
TEST_F(SchemaUpgradeTest, TheJobOrderRowViewReadsEveryOrderAsTheListViewDoes) {
  AddRows();
  Run("INSERT INTO [Order_Service] ([ClientId],[SellerId],[Type],[State],[Date_Order],[Reflect]) "
      "VALUES (1,1,2,0,'2008-05-05 08:00:00','none');"
      "INSERT INTO [Order_Service] ([ClientId],[SellerId],[Type],[State],[Date_Order],[MaintenanceMan]) "
      "VALUES (1,1,1,1,'2008-05-06 08:00:00',1);"
      "INSERT INTO [Order_Product] ([OrderId],[ProductId],[ProductSerialNum],[OrderCustomInfo]) "
      "SELECT max([Id]), 2, 'SN-A', 'a' FROM [Order_Service] UNION ALL SELECT max([Id]), 1, 'SN-B', 'b' FROM [Order_Service];");
  const auto rows = [&](const char* view) {
    std::vector<std::string> kinds;
    for (auto rs = db().Query(std::string("SELECT * FROM [") + view + "] ORDER BY [Id]"); !rs->Eof(); rs->MoveNext()) {
      std::string row;
      for (int c = 0; c < rs->FieldCount(); ++c) {
        row += std::to_string(static_cast<int>(rs->Fields(c).type())) + ":" +
               (rs->Fields(c).IsNull() ? "" : rs->Fields(c).Text()) + "|";
      }
      kinds.push_back(row);
    }
    return kinds;
  };
  const auto listed = rows("OrderList");
  ASSERT_EQ(listed.size(), 7u);
  EXPECT_EQ(rows("OrderList_Rows"), listed);
  const auto columns = [&](const char* view) { return Rows(std::string("SELECT [name] FROM pragma_table_info('") + view + "')"); };
  EXPECT_EQ(columns("OrderList_Rows"), columns("OrderList"));
}

}  // namespace
}  // namespace qv

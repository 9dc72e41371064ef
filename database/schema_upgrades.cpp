// The upgrade steps of the schema and the replacement of views whose definition changed.
#include "database/schema_upgrades.h"

#include <sqlite3.h>

#include <map>
#include <stdexcept>
#include <string>

#include "database/schema_parts.h"
#include "platform/ado_transaction.h"

namespace qv::database {

std::vector<SchemaUpgrade> SchemaUpgrades() {
  return {
      {"job order list: the quick filters by state, the search by type and day taken, a client's orders", R"sql(
CREATE INDEX IF NOT EXISTS [Order_Service_State] ON [Order_Service] ([State]);
CREATE INDEX IF NOT EXISTS [Order_Service_TypeName] ON [Order_Service] (
  CASE [Type] WHEN 1 THEN '安装' WHEN 2 THEN '维修' WHEN 3 THEN '送机' WHEN 4 THEN '咨询' ELSE '' END);
CREATE INDEX IF NOT EXISTS [Order_Service_Date_Order] ON [Order_Service] ([Date_Order]);
CREATE INDEX IF NOT EXISTS [Order_Service_ClientId] ON [Order_Service] ([ClientId]);
)sql"},
      {"statistics: a period of dispatch days and of repair orders' days", R"sql(
CREATE INDEX IF NOT EXISTS [Order_Service_ExpediteDay] ON [Order_Service] (date([Date_Expedite]));
CREATE INDEX IF NOT EXISTS [Order_Service_RepairDay] ON [Order_Service] (date([Date_Order])) WHERE [Type] = 2;
)sql"},
      {"statistics: a period of sales days", R"sql(
CREATE INDEX IF NOT EXISTS [Finance_Vendition_Order_Day] ON [Finance_Vendition_Order] (date([AddDate]));
)sql"},
  };
}

namespace {

// The views as the areas' scripts define them, by name: the scripts run on an empty in-memory database
// and its schema table is read back, so the text compares equal to what a fresh database stores.
std::map<std::string, std::string> DefinedViews() {
  sqlite3* memory = nullptr;
  sqlite3_open(":memory:", &memory);
  std::map<std::string, std::string> views;
  auto fail = [&] {
    const std::string why = sqlite3_errmsg(memory);
    sqlite3_close(memory);
    throw std::runtime_error("the schema scripts do not build: " + why);
  };
  for (std::string_view script : SchemaParts()) {
    if (sqlite3_exec(memory, std::string(script).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail();
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(memory, "SELECT [name], [sql] FROM [sqlite_master] WHERE [type] = 'view'", -1, &select,
                         nullptr) != SQLITE_OK) {
    fail();
  }
  while (sqlite3_step(select) == SQLITE_ROW) {
    views.emplace(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                  reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
  }
  sqlite3_finalize(select);
  sqlite3_close(memory);
  return views;
}

// Replaces each view whose stored definition differs from the scripts' (views hold no rows).
void ReplaceChangedViews(ado::Connection& connection) {
  for (const auto& [name, definition] : DefinedViews()) {
    auto stored = connection.Query("SELECT [sql] FROM [sqlite_master] WHERE [type] = 'view' AND [name] = ?",
                                   {Variant(name)});
    if (!stored->Eof() && stored->Fields(0).Text() == definition) continue;
    connection.ExecuteScript("DROP VIEW IF EXISTS [" + name + "];\n" + definition + ";");
  }
}

}  // namespace

void UpgradeSchema(ado::Connection& connection) {
  ado::InTransaction(connection, [&] {
    for (const SchemaUpgrade& step : SchemaUpgrades()) connection.ExecuteScript(step.script);
    ReplaceChangedViews(connection);
  });
}

}  // namespace qv::database

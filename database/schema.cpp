// Creates the schema: each area's tables, views and indexes, in the order the areas build on each other,
// then brings a database made by an earlier version up to date.
#include "database/schema.h"

#include "database/schema_parts.h"
#include "database/schema_upgrades.h"

namespace qv::database {

void CreateSchema(ado::Connection& connection) {
  for (std::string_view script : SchemaParts()) connection.ExecuteScript(script);
  UpgradeSchema(connection);
}

}  // namespace qv::database

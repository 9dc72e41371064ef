// Creates the schema: each area's tables, views and indexes, in the order the areas build on each other.
#include "database/schema.h"

#include "database/schema_parts.h"

namespace qv::database {

void CreateSchema(ado::Connection& connection) {
  for (std::string_view script : SchemaParts()) connection.ExecuteScript(script);
}

}  // namespace qv::database

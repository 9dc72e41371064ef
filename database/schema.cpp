// Creates the schema: each area's tables, views and indexes, in the order the areas build on each other.
#include "database/schema.h"

#include "database/schema_parts.h"

namespace qv::database {

void CreateSchema(ado::Connection& connection) {
  for (const SchemaPart& part : SchemaParts()) connection.ExecuteScript(part.script);
}

}  // namespace qv::database

// The database's schema (tables, views, indexes) and procedures. Each area adds its own part.
#pragma once
#include "platform/ado.h"

namespace qv::database {

// Creates every table, view and index that does not exist yet, then runs the upgrade steps and replaces
// the views whose definition changed (schema_upgrades.h).
void CreateSchema(ado::Connection& connection);
// Registers the database procedures and statement forms with the platform; idempotent.
void RegisterProcedures();

// Registers the row views the list pages read their rows through; idempotent.
void RegisterPageRowViews();

}  // namespace qv::database

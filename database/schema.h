// The database's schema (tables, views, indexes) and procedures. Each area adds its own part.
#pragma once
#include "platform/ado.h"

namespace qv::database {

// Creates every table, view and index that does not exist yet, then runs the upgrade steps and replaces
// the views whose definition changed (schema_upgrades.h).
void CreateSchema(ado::Connection& connection);
// Registers the database procedures with the platform; idempotent.
void RegisterProcedures();

// Registers every statement rewrite of the areas with the platform (statement_rewrites.cpp):
// the forms the statistics' statements run as and the row views the list pages read through;
// idempotent.
void RegisterStatementRewrites();

}  // namespace qv::database

// The database's schema (tables, views, indexes) and procedures. Each area adds its own part.
#pragma once
#include "platform/ado.h"

namespace qv::database {

// Creates every table, view and index that does not exist yet.
void CreateSchema(ado::Connection& connection);
// Registers the database procedures with the platform's procedure registry; idempotent.
void RegisterProcedures();

}  // namespace qv::database

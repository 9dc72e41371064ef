// Registers the database procedures and statement forms of every area with the platform.
#include <mutex>

#include "database/area_procedures.h"
#include "database/schema.h"

namespace qv::database {

void RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Each area's procedures are registered here as the areas are built.
    RegisterPartiesProcedures();
    RegisterStockProcedures();
    RegisterPurchaseProcedures();
    RegisterSaleProcedures();
    RegisterTransferProcedures();
    RegisterServiceProcedures();
    RegisterServiceStatementForms();
  });
}

}  // namespace qv::database

// Registers the database procedures of every area with the platform.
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
  });
}

}  // namespace qv::database

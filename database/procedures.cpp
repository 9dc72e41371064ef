// Registers the database procedures of every area with the platform's procedure registry.
#include <mutex>

#include "database/schema.h"

namespace qv::database {

void RegisterPartiesProcedures();  // parties_procedures.cpp
void RegisterStockProcedures();  // trade_procedures.cpp
void RegisterPurchaseProcedures();  // trade_procedures.cpp
void RegisterSaleProcedures();  // trade_sale_procedures.cpp
void RegisterTransferProcedures();  // trade_transfer_procedures.cpp
void RegisterServiceProcedures();  // service_procedures.cpp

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

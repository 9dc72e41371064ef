// The registrars of each area's database procedures (procedures.cpp calls them all once) and of its
// statement rewrites (statement_rewrites.cpp calls them all once).
#pragma once

namespace qv::database {

void RegisterPartiesProcedures();  // parties_procedures.cpp
void RegisterStockProcedures();  // trade_procedures.cpp
void RegisterPurchaseProcedures();  // trade_procedures.cpp
void RegisterSaleProcedures();  // trade_sale_procedures.cpp
void RegisterTransferProcedures();  // trade_transfer_procedures.cpp
void RegisterServiceProcedures();  // service_procedures.cpp
void RegisterServiceStatementForms();  // service_statement_forms.cpp
void RegisterPageRowViews();  // page_row_views.cpp

}  // namespace qv::database

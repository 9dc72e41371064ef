// The stock and purchase procedures, called as statement text:
//   StockName_Del(@Id): deletes the stock. A stock that holds stock rows is refused with an error:
//     every purchase, sale and transfer leaves rows in the stocks it names, so deleting it would cut
//     those documents off from their stock. An id that names no stock deletes nothing.
//   Insert_PurchaseOrder(@Coding, @ProviderID, @StockID, @Total, @PayMode, @OrderDate, @Remark,
//     @ProductList): stores the purchase and its product rows and raises each product's stock in the
//     receiving stock, recording the row's unit price and the time of storing as its last purchase;
//     the answer is 0. A purchase whose number is stored already answers 110 and stores nothing.
//     An unknown stock or provider, a missing argument or a malformed product list raises an error,
//     and nothing is stored.
#include <string>

#include "database/area_procedures.h"
#include "database/procedure_numbers.h"
#include "database/trade_answers.h"
#include "database/trade_document_numbers.h"
#include "database/trade_product_rows.h"
#include "database/trade_stock.h"
#include "platform/ado.h"
#include "platform/ado_transaction.h"
#include "platform/errors.h"

namespace qv::database {

namespace {

[[noreturn]] void Refuse(const std::string& why) { throw PlatformError(ErrorCode::DatabaseError, why); }

Variant Required(const ado::ProcedureCall& call, std::string_view name) {
  Variant value = call.Arg(name);
  if (value.IsEmpty() || value.IsNull()) Refuse("missing argument @" + std::string(name));
  return value;
}

int32_t DeleteStock(ado::ProcedureCall& call) {
  ado::Connection& connection = call.connection;
  const int32_t id = WholeNumber(Required(call, "Id"), "StockName_Del: @Id");
  return ado::InTransaction(connection, [&] {
    if (StockHasRows(connection, id)) Refuse("StockName_Del: documents name the stock");
    connection.Query("DELETE FROM [Finance_Stock_Name] WHERE [Id] = ?", {Variant(id)});
    return 0;
  });
}

int32_t InsertPurchaseOrder(ado::ProcedureCall& call) {
  ado::Connection& connection = call.connection;
  const Variant coding(Required(call, "Coding").CStr());
  const int32_t provider = WholeNumber(Required(call, "ProviderID"), "Insert_PurchaseOrder: @ProviderID");
  const int32_t stock = WholeNumber(Required(call, "StockID"), "Insert_PurchaseOrder: @StockID");
  const Variant total = CurrencyAmount(Required(call, "Total"), "Insert_PurchaseOrder: @Total");
  const int32_t pay_mode = WholeNumber(Required(call, "PayMode"), "Insert_PurchaseOrder: @PayMode");
  const Variant order_date(Required(call, "OrderDate").CDate());
  const Variant remark(Required(call, "Remark").CStr());
  const std::vector<ProductRow> rows =
      ParseProductRows(Required(call, "ProductList").CStr(), ProductRowShape::Priced);
  return ado::InTransaction(connection, [&] {
    if (!RowExists(connection, "Finance_Stock_Name", stock)) Refuse("Insert_PurchaseOrder: unknown stock");
    if (!RowExists(connection, "Provider_Main", provider)) Refuse("Insert_PurchaseOrder: unknown provider");
    if (DocumentNumberStored(connection, "Finance_Purchase_Order", coding)) return kDocumentNumberStored;
    connection.Query(
        "INSERT INTO [Finance_Purchase_Order] ([Coding], [ProviderId], [StockId], [Total], [PayMode], [OrderDate], "
        "[Remark]) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {coding, Variant(provider), Variant(stock), total, Variant(pay_mode), order_date, remark});
    const Variant order(static_cast<double>(connection.LastInsertRowId()));
    const Variant stored_at(Now());
    for (const ProductRow& row : rows) {
      connection.Query(
          "INSERT INTO [Finance_Purchase_Product] ([ProductName], [Number], [Price], [Total], [OrderId], [Remark]) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {Variant(row.name), Variant(row.number), Variant(row.price), Variant(row.total), order, Variant(row.remark)});
      RaiseStock(connection, row.name, stock, row.number, Variant(row.price), stored_at);
    }
    return kStored;
  });
}

}  // namespace

void RegisterStockProcedures() { ado::RegisterProcedure("StockName_Del", DeleteStock); }

void RegisterPurchaseProcedures() { ado::RegisterProcedure("Insert_PurchaseOrder", InsertPurchaseOrder); }

}  // namespace qv::database

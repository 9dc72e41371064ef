// The sale procedure Vendition_Insert(@Coding, @ClientName, @StockId, @SellerId, @Total, @State,
// @Payment, @AddDate, @Remark, @ProductList), called through a command with its parameters in that
// order. In one transaction that holds the write lock from the start: the list's quantities are
// summed per product and tested against the stock @StockId; when some product lacks its quantity
// the answer is 101, and when a sale with the same number is stored already 110; then nothing is
// stored. Otherwise the sale (its date without the time of day),
// one product row per entry of the list and the lowered stock are stored, and the answer is 0. A
// missing argument or a malformed product list raises an error, and nothing is stored.
#include <cmath>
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

Variant Required(const ado::ProcedureCall& call, std::string_view name) {
  Variant value = call.Arg(name);
  if (value.IsEmpty() || value.IsNull()) {
    throw PlatformError(ErrorCode::DatabaseError, "Vendition_Insert: missing argument @" + std::string(name));
  }
  return value;
}

int32_t InsertSale(ado::ProcedureCall& call) {
  ado::Connection& connection = call.connection;
  const Variant coding(Required(call, "Coding").CStr());
  const Variant client(Required(call, "ClientName").CStr());
  const int32_t stock = WholeNumber(Required(call, "StockId"), "Vendition_Insert: @StockId");
  const int32_t seller = WholeNumber(Required(call, "SellerId"), "Vendition_Insert: @SellerId");
  const Variant total = CurrencyAmount(Required(call, "Total"), "Vendition_Insert: @Total");
  const int32_t state = WholeNumber(Required(call, "State"), "Vendition_Insert: @State");
  const int32_t payment = WholeNumber(Required(call, "Payment"), "Vendition_Insert: @Payment");
  const Variant day(DateValue{std::floor(Required(call, "AddDate").CDate().serial)});
  const Variant remark(Required(call, "Remark").CStr());
  const std::vector<ProductRow> rows =
      ParseProductRows(Required(call, "ProductList").CStr(), ProductRowShape::Priced);
  const std::vector<ProductQuantity> wanted = QuantitiesPerProduct(rows);
  return ado::InTransaction(connection, [&] {
    if (DocumentNumberStored(connection, "Finance_Vendition_Order", coding)) return kDocumentNumberStored;
    if (!StockCovers(connection, wanted, stock)) return kOutOfStock;
    connection.Query(
        "INSERT INTO [Finance_Vendition_Order] ([Coding], [SellerId], [StockId], [ClientName], [Total], [State], "
        "[PayMode], [AddDate], [Remark]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {coding, Variant(seller), Variant(stock), client, total, Variant(state), Variant(payment), day, remark});
    const Variant order(static_cast<double>(connection.LastInsertRowId()));
    for (const ProductRow& row : rows) {
      connection.Query(
          "INSERT INTO [Vendition_Product] ([OrderId], [ProductName], [Number], [Price], [Total], [StockId], "
          "[Remark]) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {order, Variant(row.name), Variant(row.number), Variant(row.price), Variant(row.total), Variant(stock),
           Variant(row.remark)});
    }
    for (const ProductQuantity& product : wanted) LowerStock(connection, product.name, stock, product.number);
    return kStored;
  });
}

}  // namespace

void RegisterSaleProcedures() { ado::RegisterProcedure("Vendition_Insert", InsertSale); }

}  // namespace qv::database

// The transfer procedure Prepare_Insert(@Coding, @OutStockId, @InStockId, @AddDate, @Remark,
// @ProductList), called through a command with its parameters in that order. In one transaction that
// holds the write lock from the start: the list's quantities are summed per product and tested
// against the sending stock @OutStockId; when some product lacks its quantity the answer is 101 and
// nothing is stored. Otherwise the transfer (its date without the time of day), one product row per
// entry of the list and the moved stock are stored, and the answer is 0. A product new to the
// receiving stock takes the sending row's last price and date there (a same-price transfer); one the
// receiving stock holds already keeps its own. A transfer from a stock to itself answers 111, one
// whose number is stored already 110 and one into a receiving stock that does not exist 102 (both
// tested in the transaction); then nothing is stored. A missing argument or a malformed product list
// raises an error, and nothing is stored.
#include <cmath>
#include <optional>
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

[[noreturn]] void Refuse(const std::string& why) {
  throw PlatformError(ErrorCode::DatabaseError, "Prepare_Insert: " + why);
}

Variant Required(const ado::ProcedureCall& call, std::string_view name) {
  Variant value = call.Arg(name);
  if (value.IsEmpty() || value.IsNull()) Refuse("missing argument @" + std::string(name));
  return value;
}

// Moves the product's quantity from one stock to the other; the sending stock holds it.
void MoveStock(ado::Connection& connection, const ProductQuantity& product, int32_t from, int32_t to) {
  const StockRow sending = FindStockRow(connection, product.name, from).value();
  const std::optional<StockRow> receiving = FindStockRow(connection, product.name, to);
  const StockRow& priced = receiving ? *receiving : sending;
  LowerStock(connection, product.name, from, product.number);
  RaiseStock(connection, product.name, to, product.number, priced.last_price, priced.last_date);
}

int32_t InsertTransfer(ado::ProcedureCall& call) {
  ado::Connection& connection = call.connection;
  const Variant coding(Required(call, "Coding").CStr());
  const int32_t out_stock = WholeNumber(Required(call, "OutStockId"), "Prepare_Insert: @OutStockId");
  const int32_t in_stock = WholeNumber(Required(call, "InStockId"), "Prepare_Insert: @InStockId");
  const Variant day(DateValue{std::floor(Required(call, "AddDate").CDate().serial)});
  const Variant remark(Required(call, "Remark").CStr());
  const std::vector<ProductRow> rows =
      ParseProductRows(Required(call, "ProductList").CStr(), ProductRowShape::Transfer);
  const std::vector<ProductQuantity> wanted = QuantitiesPerProduct(rows);
  if (out_stock == in_stock) return kSameStock;
  return ado::InTransaction(connection, [&] {
    if (DocumentNumberStored(connection, "Finance_Prepare_Order", coding)) return kDocumentNumberStored;
    if (!StockCovers(connection, wanted, out_stock)) return kOutOfStock;
    if (!RowExists(connection, "Finance_Stock_Name", in_stock)) return kNoSuchReceivingStock;
    connection.Query(
        "INSERT INTO [Finance_Prepare_Order] ([Coding], [OutStockId], [InStockId], [AddDate], [Remark]) "
        "VALUES (?, ?, ?, ?, ?)",
        {coding, Variant(out_stock), Variant(in_stock), day, remark});
    const Variant order(static_cast<double>(connection.LastInsertRowId()));
    for (const ProductRow& row : rows) {
      connection.Query(
          "INSERT INTO [PrepareProduct] ([ProductName], [Number], [OrderId], [Remark]) VALUES (?, ?, ?, ?)",
          {Variant(row.name), Variant(row.number), order, Variant(row.remark)});
    }
    for (const ProductQuantity& product : wanted) MoveStock(connection, product, out_stock, in_stock);
    return kStored;
  });
}

}  // namespace

void RegisterTransferProcedures() { ado::RegisterProcedure("Prepare_Insert", InsertTransfer); }

}  // namespace qv::database

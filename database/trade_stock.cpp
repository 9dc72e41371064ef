// The stock on hand: reading, testing, raising and lowering the rows of Stock_OnHand, and whether a
// row of a given id exists. Each runs on the caller's connection, inside the transaction of the
// trade procedure that calls it (ado::InTransaction); none opens one of its own.
#include "database/trade_stock.h"

#include <string>

#include "platform/errors.h"

namespace qv::database {

// The table's UNIQUE pair of product and stock means at most one row can match, so only the first
// is read.
std::optional<StockRow> FindStockRow(ado::Connection& connection, std::string_view product, int32_t stock_id) {
  auto rs = connection.Query(
      "SELECT [Number], [LastPrice], [LastDate] FROM [Stock_OnHand] WHERE [ProductName] = ? AND [StockId] = ?",
      {Variant(std::string(product)), Variant(stock_id)});
  if (rs->Eof()) return std::nullopt;
  return StockRow{static_cast<int64_t>(rs->Fields(0).CDbl()), rs->Fields(1), rs->Fields(2)};
}

// Expects one entry per product, as QuantitiesPerProduct gives: two separate entries of 6 would
// each pass against 10 on hand, while their sum of 12 fails. An empty list passes.
bool StockCovers(ado::Connection& connection, const std::vector<ProductQuantity>& wanted, int32_t stock_id) {
  for (const ProductQuantity& product : wanted) {
    const std::optional<StockRow> row = FindStockRow(connection, product.name, stock_id);
    if (!row || row->number < product.number) return false;
  }
  return true;
}

void RaiseStock(ado::Connection& connection, std::string_view product, int32_t stock_id, int64_t number,
                const Variant& last_price, const Variant& last_date) {
  // One upsert covers both cases: 5 on hand raised by 3 gives 8, and a missing row starts at 3.
  // Price and date are overwritten, so a caller that wants the old ones kept must pass them back
  // in, as MoveStock does.
  connection.Query(
      "INSERT INTO [Stock_OnHand] ([ProductName], [StockId], [Number], [LastPrice], [LastDate]) "
      "VALUES (?, ?, ?, ?, ?) ON CONFLICT ([ProductName], [StockId]) DO UPDATE SET "
      "[Number] = [Number] + excluded.[Number], [LastPrice] = excluded.[LastPrice], "
      "[LastDate] = excluded.[LastDate]",
      {Variant(std::string(product)), Variant(stock_id), Variant(static_cast<double>(number)), last_price,
       last_date});
}

void LowerStock(ado::Connection& connection, std::string_view product, int32_t stock_id, int64_t number) {
  // The quantity test sits in the WHERE clause, so asking 5 of a row holding 4 changes nothing.
  connection.Query(
      "UPDATE [Stock_OnHand] SET [Number] = [Number] - ? WHERE [ProductName] = ? AND [StockId] = ? AND [Number] >= ?",
      {Variant(static_cast<double>(number)), Variant(std::string(product)), Variant(stock_id),
       Variant(static_cast<double>(number))});
  // Zero changes means either no row or too little on hand; the two are not told apart.
  if (connection.Changes() != 1) {
    throw PlatformError(ErrorCode::DatabaseError, "stock on hand: not enough of a product");
  }
}

bool StockHasRows(ado::Connection& connection, int32_t stock_id) {
  return !connection.Query("SELECT 1 FROM [Stock_OnHand] WHERE [StockId] = ? LIMIT 1", {Variant(stock_id)})->Eof();
}

bool RowExists(ado::Connection& connection, std::string_view table, int32_t id) {
  // A table name cannot be bound as a parameter, so it is joined into the statement; callers pass
  // fixed names, never request input.
  return !connection.Query("SELECT 1 FROM [" + std::string(table) + "] WHERE [Id] = ?", {Variant(id)})->Eof();
}

}  // namespace qv::database

// The stock on hand as the trade procedures keep it: the table Stock_OnHand, one row per product and
// stock (the view Stock_Product shows it with the stock's name). Products are found by name without
// regard to case, as the table's NOCASE column compares them. Rows are never deleted by a document: a
// row sold or transferred down to 0 stays (the zero-stock list shows it), and a stock that holds any
// row is one that documents name, which StockName_Del refuses to delete.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "database/trade_product_rows.h"
#include "platform/ado.h"

namespace qv::database {

struct StockRow {
  int64_t number = 0;
  Variant last_price;  // Currency, or Null
  Variant last_date;   // Date, or Null
};

// The row of the product in the stock, if it has one.
std::optional<StockRow> FindStockRow(ado::Connection& connection, std::string_view product, int32_t stock_id);
// True when the stock holds each product's summed quantity.
bool StockCovers(ado::Connection& connection, const std::vector<ProductQuantity>& wanted, int32_t stock_id);
// Raises the product's quantity in the stock by `number` (creating its row when it has none) and
// records the price and date as its last ones.
void RaiseStock(ado::Connection& connection, std::string_view product, int32_t stock_id, int64_t number,
                const Variant& last_price, const Variant& last_date);
// Lowers the product's quantity in the stock by `number`; raises PlatformError DatabaseError when the
// stock does not hold that much (test with StockCovers first, inside the same transaction).
void LowerStock(ado::Connection& connection, std::string_view product, int32_t stock_id, int64_t number);
// True when the stock holds any row (see above).
bool StockHasRows(ado::Connection& connection, int32_t stock_id);
// True when the table has a row with that id.
bool RowExists(ado::Connection& connection, std::string_view table, int32_t id);

}  // namespace qv::database

// The product list text of the trade documents: how the hosting pages pack the posted product rows
// into one text and how the documents' procedures take it apart again. Fields are separated by U+001F
// and rows by U+001E; no form input can type them, and the row fields that may hold them (control
// characters) are refused both when the text is built and when it is parsed.
//   purchase and sale rows: name, unit price, quantity, amount, remark
//   transfer rows:          name, quantity, remark
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace qv::database {

inline constexpr char kProductFieldSeparator = '\x1F';
inline constexpr char kProductRowSeparator = '\x1E';

enum class ProductRowShape {
  Priced,    // purchases and sales
  Transfer,  // transfers
};

struct ProductRow {
  std::string name;
  CurrencyValue price;  // zero in transfer rows
  int32_t number = 0;   // always above 0
  CurrencyValue total;  // zero in transfer rows
  std::string remark;
};

// A product name fit for the list: not empty, and passing the catalogue's shared name rule
// (database/product_names.h), so that every product the catalogue holds can be bought and sold.
bool IsProductNameText(std::string_view name);
// A row remark fit for the list: no control character.
bool IsRowRemarkText(std::string_view remark);
// A quantity: 1 to 9 digits and not zero (no sign, blank or decimal point).
bool IsQuantityText(std::string_view quantity);

// Joins the rows' fields (each row's fields in the order of its shape) into the list text.
std::string PackProductRows(const std::vector<std::vector<std::string>>& rows);

// The rows of a list text. Raises PlatformError DatabaseError, the error a procedure raises, when the
// text holds no row, a row has the wrong number of fields, a name or remark is refused above, a
// quantity is not a positive whole number, or a price or amount is not a number.
std::vector<ProductRow> ParseProductRows(std::string_view text, ProductRowShape shape);

struct ProductQuantity {
  std::string name;  // as the first row of the product spells it
  int64_t number = 0;
};
// The quantity per product, the rows of one product summed; names are compared as the database
// compares them (ASCII letters without regard to case). In the order of each product's first row.
std::vector<ProductQuantity> QuantitiesPerProduct(const std::vector<ProductRow>& rows);

}  // namespace qv::database

// Packing and parsing the product list text, the checks of its fields, and the quantity per product.
#include "database/trade_product_rows.h"

#include <algorithm>

#include "database/procedure_numbers.h"
#include "database/product_names.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv::database {

namespace {

[[noreturn]] void Refuse(const std::string& why) {
  throw PlatformError(ErrorCode::DatabaseError, "product list: " + why);
}

// The key under which the database's NOCASE collation finds a name: ASCII letters in lower case.
std::string NoCaseKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    // Bytes outside A to Z, including those of multi-byte characters, stay as they are. The
    // folding has to match the NOCASE unique key of Stock_OnHand: were "Pen" and "pen" keyed
    // apart, each sum would be tested alone against the same stock row.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

CurrencyValue Amount(const std::string& text) {
  return CurrencyAmount(Variant(text), "product list: an amount").CCur();
}

}  // namespace

bool IsProductNameText(std::string_view name) { return !name.empty() && IsPackableName(name); }

bool IsRowRemarkText(std::string_view remark) { return !HasControlCharacter(remark); }

bool IsQuantityText(std::string_view quantity) {
  // Nine digits give at most 999999999, which fits the int32_t that ParseProductRows fills, so its
  // std::stoi cannot go out of range.
  if (quantity.empty() || quantity.size() > 9) return false;
  if (!std::all_of(quantity.begin(), quantity.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // "000" is refused here, while "007" passes and is later read as 7.
  return quantity.find_first_not_of('0') != std::string_view::npos;
}

// Joins the fields without checking them, so the caller must test them first: a separator inside a
// field would be read back as one more field or row.
std::string PackProductRows(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) text += kProductRowSeparator;
    for (size_t f = 0; f < rows[r].size(); ++f) {
      if (f > 0) text += kProductFieldSeparator;
      text += rows[r][f];
    }
  }
  return text;
}

std::vector<ProductRow> ParseProductRows(std::string_view text, ProductRowShape shape) {
  const size_t field_count = shape == ProductRowShape::Priced ? 5 : 3;
  if (text.empty()) Refuse("no row");
  std::vector<ProductRow> rows;
  for (const std::string& packed : Split(text, std::string(1, kProductRowSeparator))) {
    const std::vector<std::string> fields = Split(packed, std::string(1, kProductFieldSeparator));
    // The count is tested before any field is read by position, since the indexes below rely on
    // it.
    if (fields.size() != field_count) Refuse("a row has the wrong number of fields");
    ProductRow row;
    row.name = fields[0];
    // The quantity follows the unit price in a priced row and the name in a transfer row; the
    // remark comes last in both.
    const std::string& quantity = shape == ProductRowShape::Priced ? fields[2] : fields[1];
    row.remark = fields.back();
    if (!IsProductNameText(row.name)) Refuse("a product name is refused");
    if (!IsRowRemarkText(row.remark)) Refuse("a remark is refused");
    if (!IsQuantityText(quantity)) Refuse("a quantity is not a positive whole number");
    row.number = std::stoi(quantity);
    if (shape == ProductRowShape::Priced) {
      row.price = Amount(fields[1]);
      row.total = Amount(fields[3]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Entry i of the keys belongs to entry i of the sums. Rows Pen 3, Ink 2, pen 4 give Pen 7 and Ink
// 2: the third row finds the key "pen" at index 0 and adds to that sum, which keeps the first
// spelling.
std::vector<ProductQuantity> QuantitiesPerProduct(const std::vector<ProductRow>& rows) {
  std::vector<ProductQuantity> sums;
  std::vector<std::string> keys;
  for (const ProductRow& row : rows) {
    const std::string key = NoCaseKey(row.name);
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) {
      keys.push_back(key);
      sums.push_back({row.name, row.number});
    } else {
      sums[found - keys.begin()].number += row.number;
    }
  }
  return sums;
}

}  // namespace qv::database

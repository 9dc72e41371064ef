// The product list text of a posted trade add form. The row scripts post each product row as the
// inputs ProductName_<n>, Price_<n>, Number_<n>, Total_<n> and Remark_<n> (a transfer row has no
// price and no amount); the hosting page turns them into the one text that the document's
// ProductList property takes (packing: database/trade_product_rows.h). Each field is validated here,
// before the text is built, so that no field can carry the packing's separators or markup.
#pragma once
#include <string>

#include "database/trade_product_rows.h"
#include "platform/asp.h"

namespace qv {

// At most this many rows per document; with the field limits below, the longest text fits the
// procedures' product list parameter (kProductListSize, trade/document_rules.h).
inline constexpr int kMaxProductRows = 30;
// At most this many rows posted, blank ones included (the form lets the user add rows and leave them
// empty); a larger form is refused before its rows are read.
inline constexpr int kMaxPostedRows = 10 * kMaxProductRows;
inline constexpr int kProductNameWidth = 100;  // StrLen bytes
inline constexpr int kRowRemarkWidth = 100;    // StrLen bytes
inline constexpr int kRowAmountLength = 20;    // characters of a unit price or an amount

// The text of the posted rows, in the order of their numbers <n>; a row whose fields are all blank
// (or absent: a row the user removed) is skipped, and no row at all gives the empty text. Fields are
// trimmed. The first refused field alerts its message and goes back (the request stops):
//   "请填写产品名称!", "产品名称中含有非法字符!" (what the shared product name rule refuses),
//   "产品名称的长度不能大于100字节", "产品单价只能是数字!", "产品单价的长度不能大于20字节",
//   "产品数量只能是正整数!", "产品金额只能是数字!", "产品金额的长度不能大于20字节",
//   "产品备注中含有非法字符!" (a control character), "产品备注的长度不能大于100字节",
//   and "产品不能超过30行!" when more rows than kMaxProductRows hold something or more than
//   kMaxPostedRows are posted.
std::string ProductListFromForm(const Request& request, database::ProductRowShape shape);

}  // namespace qv

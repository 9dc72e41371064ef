// The field rules and codes that the three trade documents (purchases, sales, transfers) share: the
// document number, the product list text, the date, the remark, the total, the pay mode and the
// stock choices; the codes of the pay modes and of a sale's paid state; and the sizes of the text
// parameters that the documents' procedures declare (each the property's own limit).
#pragma once
#include <cstdint>

#include "frame/entity_rules.h"

namespace qv {

// Pay modes of purchases and sales (0: nothing chosen, refused).
inline constexpr int PayMode_Cash = 1;
inline constexpr int PayMode_Cheque = 2;
// Paid state of a sale (0: nothing chosen, refused).
inline constexpr int SaleState_Paid = 1;
inline constexpr int SaleState_Unpaid = 2;

inline constexpr int32_t kCodingSize = 20;        // the document number's width limit
inline constexpr int32_t kRemarkWidth = 300;      // the encoded remark's width limit
inline constexpr int32_t kClientNameWidth = 300;  // a sale's client name's width limit
// The product list text has no width limit of its own; its parameter is wide enough for the lists
// the hosting pages build, and the command refuses a longer text rather than cut it.
inline constexpr int32_t kProductListSize = 8000;

// The key id of a document: trimmed; empty leads to FileNames.
const FieldRule& DocumentIdRule();
// The document number: trimmed; required, letters and digits, at most 20 bytes; refusals go back.
const FieldRule& DocumentCodingRule();
// The product list text: trimmed; only the empty text is refused.
const FieldRule& ProductListRule();
// The date: as given; required and a date.
const FieldRule& DocumentDateRule();
// The remark: HTML-encoded, then tested in that form; at most 300 bytes.
const FieldRule& DocumentRemarkRule();
// The total of a purchase or a sale: trimmed; required (empty leads to FileNames) and a number.
const FieldRule& DocumentTotalRule();
// The pay mode of a purchase or a sale: trimmed; a required choice.
const FieldRule& PayModeRule();
// The stock the goods leave (a sale's stock, a transfer's sending stock) and the stock they reach (a
// purchase's stock, a transfer's receiving stock): trimmed; required choices.
const FieldRule& SendingStockRule();
const FieldRule& ReceivingStockRule();

}  // namespace qv

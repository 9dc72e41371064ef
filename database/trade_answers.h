// The answers of the trade procedures (Insert_PurchaseOrder, Vendition_Insert, Prepare_Insert) that
// the component reads from "RETURN_VALUE".
#pragma once
#include <cstdint>

namespace qv::database {

inline constexpr int32_t kStored = 0;
// Some product of the list lacks stock in the sending stock; nothing was stored.
inline constexpr int32_t kOutOfStock = 101;
// The receiving stock of a transfer does not exist; nothing was stored.
inline constexpr int32_t kNoSuchReceivingStock = 102;
// A document with the same number is stored already; nothing was stored.
inline constexpr int32_t kDocumentNumberStored = 110;
// A transfer names one stock as both its sending and its receiving stock; nothing was stored.
inline constexpr int32_t kSameStock = 111;

}  // namespace qv::database

// The answers of the sale and transfer procedures (Vendition_Insert, Prepare_Insert) that the
// component reads from "RETURN_VALUE".
#pragma once
#include <cstdint>

namespace qv::database {

inline constexpr int32_t kStored = 0;
// Some product of the list lacks stock in the sending stock; nothing was stored.
inline constexpr int32_t kOutOfStock = 101;
// The receiving stock of a transfer does not exist; nothing was stored.
inline constexpr int32_t kNoSuchReceivingStock = 102;

}  // namespace qv::database

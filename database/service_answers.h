// The answers of the job order procedure Order_Insert that JobOrder::AddJobOrder reads from
// "RETURN_VALUE". Any answer other than the five refusals means the order was stored.
#pragma once
#include <cstdint>

namespace qv::database {

inline constexpr int32_t kOrderStored = 0;
inline constexpr int32_t kNoSuchClient = 100;
inline constexpr int32_t kNoSuchSeller = 101;
inline constexpr int32_t kNoSuchSale = 102;
inline constexpr int32_t kProductNotInSale = 103;
inline constexpr int32_t kInstallationExists = 104;

}  // namespace qv::database

// The application keys of the job order lookup cache, in the order the cache loads them, and the
// clearing that the catalogue and party writes do so that the order pages offer new entries at once.
#pragma once
#include <array>
#include <string>

#include "platform/asp.h"

namespace qv {

inline constexpr const char* kLookupCachePrefix = "Quelvintorad1.1";
inline constexpr std::array<const char*, 8> kLookupCacheEntries = {
    "Arr_ProductSort", "Arr_SortConfig",    "Arr_Product_Info",        "Arr_Client_Info",
    "Arr_Seller_Info", "Arr_FailCode_Info", "Arr_MaintenanceMan_Info", "Arr_MaintainCode_Info",
};

// The application key of an entry: the prefix followed by the entry's name.
inline std::string LookupCacheKey(const char* entry) { return std::string(kLookupCachePrefix) + entry; }

// Empties the eight entries under the application lock; the connection and other values stay.
void ClearLookupCache(Application& application);

}  // namespace qv

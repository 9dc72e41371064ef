// The job order lookup cache as one table (each entry's name and the query that loads it), the
// application keys of its entries, and the clearing that the catalogue and party writes do so that
// the order pages offer new entries at once.
#pragma once
#include <array>
#include <string>

#include "platform/asp.h"

namespace qv {

inline constexpr const char* kLookupCachePrefix = "Quelvintorad1.1";
// One entry of the cache: its name, which its application key carries after the prefix, and the
// query that loads it.
struct LookupCacheEntry {
  const char* name;
  const char* query;
};

// The eight entries, in the order the cache loads and copies them.
inline constexpr std::array<LookupCacheEntry, 8> kLookupCache = {{
    {"Arr_ProductSort", "Select [Id],[Name],[SortId],[Type] From [Product_Sort]"},
    {"Arr_SortConfig", "Select [Id],[SortId],[Order_Info],[FailCode_Id],[MaintainTerm] From [Product_SortConfig]"},
    {"Arr_Product_Info", "Select [Id],[Name],[SortId] From [Product_Product]"},
    {"Arr_Client_Info", "Select [Id],[Name],[SellerId],[MaintenanceManId] From [Client_Main]"},
    {"Arr_Seller_Info", "Select [Id],[Name] From [Seller]"},
    {"Arr_FailCode_Info", "Select [Id],[Name],[Maintain_Id] From [FailCode]"},
    {"Arr_MaintenanceMan_Info", "Select [Id],[Name] From [MaintenanceMan]"},
    {"Arr_MaintainCode_Info", "Select [Id],[Name] From [MaintainCode]"},
}};

// The application key of an entry: the prefix followed by the entry's name.
inline std::string LookupCacheKey(const char* entry) { return std::string(kLookupCachePrefix) + entry; }

// Empties the eight entries under the application lock; the connection and other values stay.
void ClearLookupCache(Application& application);

}  // namespace qv

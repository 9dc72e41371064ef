// The job order lookup cache: its check, load and copy, and the packing of its row arrays into the
// lookup texts of the order pages.
#include "service/info_cache.h"

#include "platform/row_array.h"

namespace qv {

bool InfoCacheMissing(const Application& application) {
  // Only this entry is tested for Empty. In the others Empty may just mean a table without rows,
  // and treating it as missing would load the cache again each time.
  if (application.Get(LookupCacheKey(kLookupCache[0].name)).IsEmpty()) return true;
  for (const LookupCacheEntry& entry : kLookupCache) {
    if (application.Get(LookupCacheKey(entry.name)).IsNull()) return true;
  }
  return false;
}

void StoreInfoCache(Application& application, DataBase& db) {
  const ApplicationLock lock(application);
  // The results wait here until the last query is done; storing them inside the query loop could
  // mix new entries with old ones.
  std::array<Variant, kLookupCache.size()> loaded;
  for (size_t i = 0; i < loaded.size(); ++i) loaded[i] = db.Execute(kLookupCache[i].query, "", StrType_Arr);
  for (size_t i = 0; i < loaded.size(); ++i) application.Set(LookupCacheKey(kLookupCache[i].name), loaded[i]);
}

void CopyInfoCache(const Application& application, const InfoCacheSlots& slots) {
  // Slots and entries are matched by position alone, so the slot list must follow kLookupCache,
  // not the order in which its owner declares the variables.
  for (size_t i = 0; i < slots.size(); ++i) *slots[i] = application.Get(LookupCacheKey(kLookupCache[i].name));
}

std::string InfoString(const Variant& rows) {
  std::string text;
  if (!rows.IsRows()) return text;
  const RowArray& array = rows.Rows();
  for (int row = 0; row <= array.UBoundRow(); ++row) {
    // Two rows (1, A) and (2, B) give "1$A@@2$B".
    if (row > 0) text += "@@";
    for (int field = 0; field <= array.UBoundField(); ++field) {
      if (field > 0) text += "$";
      text += array.At(field, row).Text();
    }
  }
  return text;
}

std::string InfoColumn(const Variant& rows, int column) {
  std::string text;
  if (!rows.IsRows()) return text;
  const RowArray& array = rows.Rows();
  for (int row = 0; row <= array.UBoundRow(); ++row) {
    if (row > 0) text += "|";
    // Columns count from 0, so column 1 of Id, Name rows gives the names.
    text += array.At(column, row).Text();
  }
  return text;
}

}  // namespace qv

// Clearing the job order lookup cache.
#include "frame/entity_lookup_cache.h"

namespace qv {

void ClearLookupCache(Application& application) {
  application.Lock();
  for (const char* entry : kLookupCacheEntries) application.Set(LookupCacheKey(entry), Variant());
  application.UnLock();
}

}  // namespace qv

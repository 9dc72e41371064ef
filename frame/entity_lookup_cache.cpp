// Clearing the job order lookup cache.
#include "frame/entity_lookup_cache.h"

namespace qv {

void ClearLookupCache(Application& application) {
  const ApplicationLock lock(application);
  for (const LookupCacheEntry& entry : kLookupCache) application.Set(LookupCacheKey(entry.name), Variant());
}

}  // namespace qv

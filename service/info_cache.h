// InfoCache: the job order lookup cache. Eight row arrays of catalogue and party tables kept in the
// Application under the keys of frame/entity_lookup_cache.h, loaded by the first JobOrder that finds
// them missing and copied into every JobOrder when it is created; and the packing of a copy into the
// lookup text (InfoString) the order pages hand to their browser scripts.
#pragma once
#include <array>
#include <string>

#include "frame/database.h"
#include "frame/entity_lookup_cache.h"
#include "platform/asp.h"

namespace qv {

// The variables that receive the eight entries, in the order of kLookupCache.
using InfoCacheSlots = std::array<Variant*, kLookupCache.size()>;

// Missing when the product sort entry is empty (never loaded, cleared, or a sort table without rows)
// or any entry is null.
bool InfoCacheMissing(const Application& application);
// Runs the eight queries of kLookupCache under the application lock and stores their row arrays
// (Empty for no rows). Nothing is stored unless all eight succeed: a failing query writes the
// database error text and stops the request, and the lock goes with the guard.
void StoreInfoCache(Application& application, DataBase& db);
// Copies the eight entries into their variables (the row arrays are shared, not duplicated).
void CopyInfoCache(const Application& application, const InfoCacheSlots& slots);

// The lookup text of a copy: the rows' records joined by "@@", each record its fields in column order
// joined by "$"; a null field gives the empty text. The empty text when the copy holds no rows.
std::string InfoString(const Variant& rows);
// The values of one column of a copy joined by "|" (the clients' names); the empty text for no rows.
std::string InfoColumn(const Variant& rows, int column);

}  // namespace qv

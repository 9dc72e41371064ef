// The test of a trade document's number against the stored documents.
#include "database/trade_document_numbers.h"

#include <string>

namespace qv::database {

bool DocumentNumberStored(ado::Connection& connection, std::string_view table, const Variant& coding) {
  return !connection.Query("SELECT 1 FROM [" + std::string(table) + "] WHERE [Coding] = ? LIMIT 1", {coding})->Eof();
}

}  // namespace qv::database

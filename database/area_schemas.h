// The schema script of each area, one per file (native SQLite, idempotent: CREATE ... IF NOT EXISTS).
// Each file defines its script; schema_parts.cpp lists them in the order they run.
#pragma once
#include <string_view>

namespace qv::database {

extern const std::string_view kSettingsSchema;  // settings_schema.cpp: values the server keeps
extern const std::string_view kUserSchema;  // user_schema.cpp
extern const std::string_view kPartiesSchema;  // parties_schema.cpp
extern const std::string_view kCatalogueCodesSchema;  // catalogue_codes_schema.cpp
extern const std::string_view kCatalogueSortsSchema;  // catalogue_sorts_schema.cpp
extern const std::string_view kTradeSchema;  // trade_schema.cpp
extern const std::string_view kTradeDocumentsSchema;  // trade_documents_schema.cpp
extern const std::string_view kServiceSchema;  // service_schema.cpp

}  // namespace qv::database

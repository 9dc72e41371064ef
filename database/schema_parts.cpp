// The list of the areas' schema scripts; each new area adds its line here.
#include "database/schema_parts.h"

namespace qv::database {

// The settings of the server itself (secrets generated at first start), shared by every area.
extern const std::string_view kSettingsSchema;
extern const std::string_view kUserSchema;  // user_schema.cpp
extern const std::string_view kPartiesSchema;  // parties_schema.cpp
extern const std::string_view kCatalogueCodesSchema;  // catalogue_codes_schema.cpp
extern const std::string_view kCatalogueSortsSchema;  // catalogue_sorts_schema.cpp
extern const std::string_view kTradeSchema;  // trade_schema.cpp
extern const std::string_view kTradeDocumentsSchema;  // trade_documents_schema.cpp
extern const std::string_view kServiceSchema;  // service_schema.cpp

std::vector<std::string_view> SchemaParts() {
  return {
      kSettingsSchema,
      kUserSchema,
      kPartiesSchema,
      kCatalogueCodesSchema,
      kCatalogueSortsSchema,
      kTradeSchema,
      kTradeDocumentsSchema,
      kServiceSchema,
  };
}

}  // namespace qv::database

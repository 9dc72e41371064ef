// The list of the areas' schema scripts; each new area adds its line here.
#include "database/schema_parts.h"

#include "database/area_schemas.h"

namespace qv::database {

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

// The settings table: values the server generates and keeps, such as its secret for signed cookies.
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kSettingsSchema = R"sql(
CREATE TABLE IF NOT EXISTS [Settings] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Name] VARCHAR(50) NOT NULL COLLATE NOCASE UNIQUE,
  [Value] TEXT NOT NULL
);
)sql";

}  // namespace qv::database

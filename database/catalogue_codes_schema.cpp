// The catalogue's code tables: maintain codes and fail codes. Their column order is fixed (the single
// row loads read "Select *" by position). Names and codes are compared without regard to case, as the
// duplicate counts of the classes compare them; the unique indexes back those counts up when two
// requests add the same name at once (the loser then gets the database error text).
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kCatalogueCodesSchema = R"sql(
CREATE TABLE IF NOT EXISTS [MaintainCode] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Name] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Coding] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Price] NUMERIC NOT NULL DEFAULT 0,
  [VipPrice] NUMERIC NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS [MaintainCode_Name] ON [MaintainCode] ([Name]);
CREATE UNIQUE INDEX IF NOT EXISTS [MaintainCode_Coding] ON [MaintainCode] ([Coding]);

CREATE TABLE IF NOT EXISTS [FailCode] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Name] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Coding] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Maintain_Id] TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS [FailCode_Name] ON [FailCode] ([Name]);
CREATE UNIQUE INDEX IF NOT EXISTS [FailCode_Coding] ON [FailCode] ([Coding]);
)sql";

}  // namespace qv::database

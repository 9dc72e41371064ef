// The catalogue's sort tree, brand configurations and products. Their column order is fixed (the single
// row loads and the pages' script data read "Select *" by position). Names are compared without regard
// to case, as the classes' duplicate counts compare them; the unique indexes back those counts up when
// two requests add the same name at once (the loser then gets the database error text). Nothing ties a
// sort to its parent or a product to its sort: deletes leave those references behind. A brand has at
// most one configuration row.
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kCatalogueSortsSchema = R"sql(
CREATE TABLE IF NOT EXISTS [Product_Sort] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [SortId] INTEGER NOT NULL DEFAULT 0,
  [Name] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [Type] NUMERIC NOT NULL,
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS [Product_Sort_Name] ON [Product_Sort] ([Name]);
CREATE INDEX IF NOT EXISTS [Product_Sort_SortId] ON [Product_Sort] ([SortId]);

CREATE TABLE IF NOT EXISTS [Product_SortConfig] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [SortId] INTEGER NOT NULL,
  [Product_Info] VARCHAR(400) NOT NULL DEFAULT '',
  [Order_Info] VARCHAR(400) NOT NULL DEFAULT '',
  [FailCode_Id] VARCHAR(400) NOT NULL DEFAULT '',
  [MaintainTerm] NUMERIC NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS [Product_SortConfig_SortId] ON [Product_SortConfig] ([SortId]);

CREATE TABLE IF NOT EXISTS [Product_Product] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Name] VARCHAR(100) NOT NULL COLLATE NOCASE,
  [SortId] INTEGER NOT NULL DEFAULT 0,
  [Provider] VARCHAR(150) NOT NULL DEFAULT '',
  [CustomInfo] VARCHAR(680) NOT NULL DEFAULT '',
  [Remark] VARCHAR(280) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS [Product_Product_Name] ON [Product_Product] ([Name]);
CREATE INDEX IF NOT EXISTS [Product_Product_SortId] ON [Product_Product] ([SortId]);
)sql";

}  // namespace qv::database

// The parties' tables: clients, sellers, maintenance men and providers. Their column order is fixed
// (the show operations read "Select *" by position). The columns the duplicate rules compare ignore
// case; the rules themselves are kept by the classes, so the name indexes only serve the lookups.
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kPartiesSchema = R"sql(
CREATE TABLE IF NOT EXISTS [Client_Main] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [SellerId] INTEGER NOT NULL DEFAULT 0,
  [MaintenanceManId] INTEGER NOT NULL DEFAULT 0,
  [Name] VARCHAR(60) NOT NULL COLLATE NOCASE,
  [Address] VARCHAR(80) NOT NULL,
  [Tel] VARCHAR(14) NOT NULL COLLATE NOCASE,
  [Fax] VARCHAR(14) NOT NULL DEFAULT '0',
  [Mobile] VARCHAR(14) NOT NULL DEFAULT '0'
);
CREATE INDEX IF NOT EXISTS [Client_Main_Name] ON [Client_Main] ([Name]);

CREATE TABLE IF NOT EXISTS [Seller] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Name] VARCHAR(60) NOT NULL COLLATE NOCASE,
  [Tel] VARCHAR(14) NOT NULL DEFAULT '',
  [Mobile] VARCHAR(14) NOT NULL DEFAULT '',
  [Remark] VARCHAR(200) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [Seller_Name] ON [Seller] ([Name]);

CREATE TABLE IF NOT EXISTS [MaintenanceMan] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Name] VARCHAR(60) NOT NULL COLLATE NOCASE,
  [Tel] VARCHAR(14) NOT NULL DEFAULT '',
  [Mobile] VARCHAR(14) NOT NULL DEFAULT '',
  [Remark] VARCHAR(200) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [MaintenanceMan_Name] ON [MaintenanceMan] ([Name]);

CREATE TABLE IF NOT EXISTS [Provider_Main] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [Name] VARCHAR(60) NOT NULL COLLATE NOCASE,
  [Address] VARCHAR(80) NOT NULL COLLATE NOCASE,
  [Tel] VARCHAR(14) NOT NULL COLLATE NOCASE,
  [Fax] VARCHAR(14) NOT NULL DEFAULT '',
  [Mobile] VARCHAR(14) NOT NULL DEFAULT '',
  [Remark] VARCHAR(300) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS [Provider_Main_Name] ON [Provider_Main] ([Name]);
)sql";

}  // namespace qv::database

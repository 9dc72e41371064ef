// The User table: the accounts that sign in. Its column order is fixed (the account list reads the
// columns by position). Names are unique without regard to case, a lock is 0 or 1 and the rights text
// is never empty, so no row can sign in and then fall out at its first recheck. The SignIn table
// records each sign-in's cookie token: a sign-in holds while its row does, and signing out or a
// password change deletes rows.
#include "database/area_schemas.h"

namespace qv::database {

const std::string_view kUserSchema = R"sql(
CREATE TABLE IF NOT EXISTS [User] (
  [Id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [DepartmentID] INTEGER NOT NULL DEFAULT 0,
  [Name] VARCHAR(50) NOT NULL COLLATE NOCASE,
  [RealName] VARCHAR(50) NOT NULL,
  [PassWord] VARCHAR(64) NOT NULL,
  [Purview] VARCHAR(255) NOT NULL DEFAULT '0||0||' CHECK ([Purview] <> ''),
  [LoginDate] DATETIME NULL,
  [LoginIp] VARCHAR(15) NULL,
  [IsLock] INTEGER NOT NULL DEFAULT 0 CHECK ([IsLock] IN (0, 1))
);
CREATE UNIQUE INDEX IF NOT EXISTS [User_Name] ON [User] ([Name]);
CREATE TABLE IF NOT EXISTS [SignIn] (
  [Token] CHAR(64) PRIMARY KEY,
  [UserId] INTEGER NOT NULL,
  [Nonce] CHAR(32) NOT NULL,
  [SignedIn] DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX IF NOT EXISTS [SignIn_UserId] ON [SignIn] ([UserId]);
)sql";

}  // namespace qv::database

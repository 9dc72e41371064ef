// The account writes that the operator runs from the command line.
#include "database/operator_accounts.h"

namespace qv::database {

bool AddFirstAdministrator(ado::Connection& connection, std::string_view password_digest) {
  // Any account counts, whatever its name, so an installation whose "admin" was renamed or removed
  // gets no second one while another account remains.
  if (connection.Query("SELECT Count(*) FROM [User]")->Fields(0).CLng() > 0) return false;
  connection.Query(
      "INSERT INTO [User] ([DepartmentID],[Name],[RealName],[PassWord],[Purview],[IsLock]) "
      "VALUES (0,'admin','系统管理员',?,'1||0||',0)",
      {Variant(password_digest)});
  return true;
}

bool StorePasswordDigest(ado::Connection& connection, std::string_view name, std::string_view password_digest) {
  connection.Query("UPDATE [User] SET [PassWord] = ? WHERE [Name] = ?", {Variant(password_digest), Variant(name)});
  // SQLite counts the rows matched, not those whose value differs, so storing the same digest
  // again still returns true.
  return connection.Changes() > 0;
}

}  // namespace qv::database

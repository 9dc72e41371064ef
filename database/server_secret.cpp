// The server secret in the Settings table.
#include "database/server_secret.h"

#include "platform/random_text.h"
#include "platform/text.h"

namespace qv::database {
namespace {

constexpr const char* kSecretSetting = "CookieSecret";

std::string StoredSecret(ado::Connection& connection) {
  auto rows = connection.Query("SELECT [Value] FROM [Settings] WHERE [Name] = ?", {Variant(kSecretSetting)});
  return rows->Eof() ? std::string() : rows->Fields(0).Text();
}

}  // namespace

std::string ServerSecret(ado::Connection& connection) {
  std::string secret = StoredSecret(connection);
  if (!secret.empty()) return secret;
  // INSERT OR IGNORE keeps whichever secret another request stored first.
  connection.Query("INSERT OR IGNORE INTO [Settings] ([Name], [Value]) VALUES (?, ?)",
                   {Variant(kSecretSetting), Variant(RandomText(kLowerHexDigits, 64))});
  return StoredSecret(connection);
}

}  // namespace qv::database

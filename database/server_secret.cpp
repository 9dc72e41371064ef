// Secrets of the server: random texts and the server secret in the Settings table.
#include "database/server_secret.h"

#include <mutex>
#include <random>

namespace qv::database {
namespace {

constexpr const char* kSecretSetting = "CookieSecret";

std::string StoredSecret(ado::Connection& connection) {
  auto rows = connection.Query("SELECT [Value] FROM [Settings] WHERE [Name] = ?", {Variant(kSecretSetting)});
  return rows->Eof() ? std::string() : rows->Fields(0).Text();
}

}  // namespace

std::string RandomText(std::string_view alphabet, size_t length) {
  static std::mutex mutex;
  static std::random_device device("/dev/urandom");
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string text;
  text.reserve(length);
  std::lock_guard lock(mutex);
  for (size_t i = 0; i < length; ++i) text.push_back(alphabet[pick(device)]);
  return text;
}

std::string ServerSecret(ado::Connection& connection) {
  std::string secret = StoredSecret(connection);
  if (!secret.empty()) return secret;
  // INSERT OR IGNORE keeps whichever secret another request stored first.
  connection.Query("INSERT OR IGNORE INTO [Settings] ([Name], [Value]) VALUES (?, ?)",
                   {Variant(kSecretSetting), Variant(RandomText("0123456789abcdef", 64))});
  return StoredSecret(connection);
}

}  // namespace qv::database

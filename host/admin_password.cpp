// The first administrator and new passwords from the command line: the passwords are drawn here, the
// accounts written by database/operator_accounts.
#include "host/admin_password.h"

#include "database/operator_accounts.h"
#include "database/server_secret.h"
#include "frame/sha256.h"
#include "platform/random_text.h"

namespace qv::host {
namespace {

constexpr std::string_view kPasswordAlphabet =
    "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no look-alikes (l 1 I O 0 o)
constexpr size_t kPasswordLength = 14;

// A new password and its digest as the User table stores it.
std::pair<std::string, std::string> NewPassword() {
  std::string password = RandomText(kPasswordAlphabet, kPasswordLength);
  std::string digest = Sha256().Digest(Variant(password)).Str();
  return {std::move(password), std::move(digest)};
}

}  // namespace

std::optional<std::string> CreateFirstAdministrator(ado::Connection& connection) {
  auto [password, digest] = NewPassword();
  if (!database::AddFirstAdministrator(connection, digest)) return std::nullopt;
  return password;
}

std::optional<std::string> ResetPassword(ado::Connection& connection, std::string_view name) {
  auto [password, digest] = NewPassword();
  if (!database::StorePasswordDigest(connection, name, digest)) return std::nullopt;
  return password;
}

std::string PasswordLine(std::string_view name, std::string_view password) {
  return std::string(name) + " password: " + std::string(password);
}

}  // namespace qv::host

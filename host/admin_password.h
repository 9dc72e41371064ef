// Accounts that the operator manages from the command line: the administrator "admin" that the
// first start creates when there is no account at all, and new random passwords for an account
// (`quelvintorad admin-password NAME`). The passwords are drawn here and printed once, never stored
// in clear; database/operator_accounts stores their digests.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ado.h"

namespace qv::host {

// With no account in the User table, adds "admin" with the administrator's rights "1||0||" and a
// random password, and returns that password; with accounts already, changes nothing.
std::optional<std::string> CreateFirstAdministrator(ado::Connection& connection);

// Gives the account (its name compared without regard to case) a new random password and returns it;
// nullopt when there is no such account.
std::optional<std::string> ResetPassword(ado::Connection& connection, std::string_view name);

// The console line that shows a password: "<name> password: <password>".
std::string PasswordLine(std::string_view name, std::string_view password);

}  // namespace qv::host

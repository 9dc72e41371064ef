// The account writes that the operator runs from the command line: the administrator "admin" that the
// first start adds when there is no account at all, and a new password for an account. The caller
// draws the passwords and hands in their digests as the User table stores them.
#pragma once
#include <string_view>

#include "platform/ado.h"

namespace qv::database {

// With no account in the User table, adds "admin" with the administrator's rights "1||0||" and the
// password digest, and returns true; with accounts already, changes nothing and returns false.
bool AddFirstAdministrator(ado::Connection& connection, std::string_view password_digest);

// Stores the password digest of the account (its name compared without regard to case); false when
// there is no such account.
bool StorePasswordDigest(ado::Connection& connection, std::string_view name, std::string_view password_digest);

}  // namespace qv::database

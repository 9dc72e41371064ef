// The server secret that keys the sign-in cookie's token, generated on first use and kept in the
// Settings table so that signed-in browsers stay signed in across restarts.
#pragma once
#include <string>
#include <string_view>

#include "platform/ado.h"

namespace qv::database {

// The server secret (64 lowercase hex digits, 256 bits). The first call on a database without one
// stores a new one; concurrent first calls all get the one that was stored.
std::string ServerSecret(ado::Connection& connection);

}  // namespace qv::database

// Random texts drawn from the operating system's random source: session identifiers, cookie
// identifiers, sign-in nonces, secrets and picture codes.
#pragma once
#include <string>
#include <string_view>

namespace qv {

// `length` characters, each drawn uniformly from `alphabet` (which must not be empty). Safe to call
// from any thread.
std::string RandomText(std::string_view alphabet, size_t length);

}  // namespace qv

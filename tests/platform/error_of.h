// The code of the PlatformError a call raises, for tests that check which error a call gives.
#pragma once
#include <functional>
#include <optional>

#include "platform/errors.h"

namespace qv::testing {

// Runs the call and returns the code of the PlatformError it raised, if any.
inline std::optional<ErrorCode> ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const PlatformError& error) {
    return error.code();
  }
  return std::nullopt;
}

}  // namespace qv::testing

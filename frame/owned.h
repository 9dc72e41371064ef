// The objects a class creates on first use and keeps for its own life, each in a shared_ptr slot.
#pragma once
#include <memory>

namespace qv {

// The slot's object, made (default-constructed) when the slot is still empty.
template <class T>
T& Owned(std::shared_ptr<T>& slot) {
  if (!slot) slot = std::make_shared<T>();
  return *slot;
}

}  // namespace qv

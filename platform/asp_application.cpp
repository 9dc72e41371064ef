// Application: the values that every request shares, and the application lock that a request takes
// around its stores and that the host releases when the request ends.
#include "platform/asp.h"

#include "platform/text.h"

namespace qv {

Variant Application::Get(std::string_view key) const {
  std::lock_guard lock(values_mutex_);
  auto it = values_.find(LCase(key));
  return it == values_.end() ? Variant() : it->second;
}

// The replaced value is released after the mutex: an object's release may call back in here.
void Application::Set(std::string_view key, Variant value) {
  std::string lowered = LCase(key);
  std::lock_guard lock(values_mutex_);
  auto [it, inserted] = values_.try_emplace(std::move(lowered));
  std::swap(it->second, value);
}

void Application::RemoveAll() {
  std::map<std::string, Variant, std::less<>> dropped;
  std::lock_guard lock(values_mutex_);
  dropped.swap(values_);
}

void Application::Lock() {
  lock_.lock();
  lock_owner_.store(std::this_thread::get_id());
  ++lock_depth_;
}

// Only the thread that holds the lock can release it; for any other thread this does nothing.
void Application::UnLock() {
  if (lock_owner_.load() != std::this_thread::get_id()) return;
  if (--lock_depth_ == 0) lock_owner_.store(std::thread::id());
  lock_.unlock();
}

void Application::ReleaseThreadLocks() {
  if (lock_owner_.load() != std::this_thread::get_id()) return;
  int depth = lock_depth_;
  lock_depth_ = 0;
  lock_owner_.store(std::thread::id());
  for (int i = 0; i < depth; ++i) lock_.unlock();
}

}  // namespace qv

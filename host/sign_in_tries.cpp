// The sign-in try limit of the sign-in page.
#include "host/sign_in_tries.h"

#include <algorithm>
#include <cctype>

namespace qv::host {

SignInTries::Key SignInTries::KeyOf(std::string_view name, std::string_view address) {
  // Account names compare without regard to case, so "ADMIN" counts as "admin".
  std::string lower(name);
  // The lambda takes unsigned char because tolower is undefined for negative values, which the
  // bytes of a Chinese name can be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return {std::move(lower), std::string(address)};
}

bool SignInTries::Blocked(std::string_view name, std::string_view address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(KeyOf(name, address));
  // An entry that was never blocked holds the clock's epoch here, so it reads as not blocked. The
  // block is over at exactly `blocked_until`.
  return found != counts_.end() && now < found->second.blocked_until;
}

void SignInTries::Failed(std::string_view name, std::string_view address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Key key = KeyOf(name, address);
  // Only a new key can make the map grow, so a known one needs no sweep. Sweeping comes before the
  // reference to the entry is taken, since it may erase entries.
  if (counts_.size() >= kMaxEntries && !counts_.contains(key)) Sweep(now);
  Count& count = counts_[std::move(key)];
  // Failures age out one by one. With failures at minutes 0, 4, 8, 12 and 16, the first is dropped
  // at 16 and four remain; had the fifth come at 14, the block would run until 29.
  std::erase_if(count.failures, [&](Clock::time_point failure) { return now - failure >= kWindow; });
  count.failures.push_back(now);
  if (count.failures.size() >= kMaxFailures) {
    count.blocked_until = now + kWindow;
    // After the block the count starts again from nothing, so another five failures are needed for
    // the next one.
    count.failures.clear();
  }
}

void SignInTries::Succeeded(std::string_view name, std::string_view address) {
  std::lock_guard lock(mutex_);
  counts_.erase(KeyOf(name, address));
}

size_t SignInTries::Entries() {
  std::lock_guard lock(mutex_);
  return counts_.size();
}

// Runs with `mutex_` already held by Failed; locking it here again would be undefined, as
// std::mutex is not recursive.
void SignInTries::Sweep(Clock::time_point now) {
  const auto last_event = [](const Count& count) {
    return count.failures.empty() ? count.blocked_until : std::max(count.failures.back(), count.blocked_until);
  };
  std::erase_if(counts_, [&](const auto& entry) {
    const Count& count = entry.second;
    return now >= count.blocked_until && (count.failures.empty() || now - count.failures.back() >= kWindow);
  });
  if (counts_.size() < kMaxEntries) return;
  // The map holds at least kMaxEntries here, so min_element finds a real entry to erase.
  const auto oldest = std::min_element(counts_.begin(), counts_.end(), [&](const auto& a, const auto& b) {
    return last_event(a.second) < last_event(b.second);
  });
  counts_.erase(oldest);
}

SignInTries& ServerSignInTries() {
  static SignInTries tries;
  return tries;
}

}  // namespace qv::host

// The sign-in try limit of the sign-in page.
#include "host/sign_in_tries.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "host/peer_address.h"

namespace qv::host {

// Counts failed sign-ins in a map keyed by lower-case name and exact address, and refuses a pair
// for a while once it has failed too often. A caller asks Blocked before it tests a password, then
// reports the result through Failed or Succeeded. A second map holds the number of entries per
// address block and must change together with the first, so removals go through Erase. The public
// methods take the mutex; the private ones do not.
SignInTries::Key SignInTries::KeyOf(std::string_view name, std::string_view address) {
  // Account names compare without regard to case, so "ADMIN" counts as "admin".
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return {std::move(lower), std::string(address)};
}

bool SignInTries::Blocked(std::string_view name, std::string_view address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const Key key = KeyOf(name, address);
  const auto found = counts_.find(key);
  if (found == counts_.end()) return NoRoomFor(key.second, now);
  return now < found->second.blocked_until;
}

void SignInTries::Failed(std::string_view name, std::string_view address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Key key = KeyOf(name, address);
  auto found = counts_.find(key);
  if (found == counts_.end()) {
    if (NoRoomFor(key.second, now)) return;  // its tries are refused as blocked
    // Comes before the emplace, which moves the address out of the key.
    ++per_address_[AddressBlock(key.second)];
    found = counts_.emplace(std::move(key), Count()).first;
  }
  Count& count = found->second;
  // With failures at minutes 0, 1, 2 and 3, one at minute 15 drops the first and leaves four, so
  // no block; one at minute 14 makes five and blocks until minute 29.
  std::erase_if(count.failures, [&](Clock::time_point failure) { return now - failure >= kWindow; });
  count.failures.push_back(now);
  if (count.failures.size() >= kMaxFailures) {
    count.blocked_until = now + kWindow;
    count.failures.clear();
  }
}

void SignInTries::Succeeded(std::string_view name, std::string_view address) {
  std::lock_guard lock(mutex_);
  if (const auto found = counts_.find(KeyOf(name, address)); found != counts_.end()) Erase(found);
}

size_t SignInTries::Entries() {
  std::lock_guard lock(mutex_);
  return counts_.size();
}

// By default, 9,999 entries leave room for any address, 10,000 only for blocks holding fewer than
// 16, and 20,000 for none.
bool SignInTries::NoRoomFor(const std::string& address, Clock::time_point now) {
  const auto full = [&] {
    if (counts_.size() >= 2 * max_entries_) return true;
    if (counts_.size() < max_entries_) return false;
    const auto held = per_address_.find(AddressBlock(address));
    return held != per_address_.end() && held->second >= kManyPerAddress;
  };
  // A full table is swept at most once a second, so that a flood of refused tries costs no sweep each.
  if (full() && now - last_sweep_ >= std::chrono::seconds(1)) Sweep(now);
  return full();
}

void SignInTries::Sweep(Clock::time_point now) {
  last_sweep_ = now;
  for (auto it = counts_.begin(); it != counts_.end();) {
    // Taken first, because Erase invalidates the current iterator.
    const auto next = std::next(it);
    const Count& count = it->second;
    if (now >= count.blocked_until && (count.failures.empty() || now - count.failures.back() >= kWindow)) Erase(it);
    it = next;
  }
}

// The address is read from the entry itself, so the entry goes last.
void SignInTries::Erase(std::map<Key, Count>::iterator it) {
  const auto held = per_address_.find(AddressBlock(it->first.second));
  if (held != per_address_.end() && --held->second == 0) per_address_.erase(held);
  counts_.erase(it);
}

SignInTries& ServerSignInTries() {
  static SignInTries tries;
  return tries;
}

}  // namespace qv::host

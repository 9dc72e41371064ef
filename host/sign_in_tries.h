// The sign-in try limit: after five failed tries for one name from one address within fifteen
// minutes, that name is blocked from that address for fifteen minutes; a success clears the count. A
// wrong password, a wrong picture code and a wrong old password of the password change are all failed
// tries. The counts live in memory, bounded in number, and forget themselves when their time has
// passed; they cannot be flushed: a live count is never dropped to make room. When the table is full,
// a new name from an address that already holds many counts is blocked, and at the hard bound every
// new name is, until counts expire.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::host {

// The refusal of a blocked try.
inline constexpr const char* kTooManyTriesText = "登录失败次数过多,该帐号已暂停登录15分钟,请稍后再试!";

class SignInTries {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kMaxFailures = 5;
  static constexpr std::chrono::minutes kWindow{15};
  // With this many counts, the table is full: an address holding kManyPerAddress counts gets no count
  // for a new name; at twice as many, no address does.
  static constexpr size_t kMaxEntries = 10000;
  static constexpr size_t kManyPerAddress = 16;

  explicit SignInTries(size_t max_entries = kMaxEntries) : max_entries_(max_entries) {}

  // True when tries for the name from the address are refused now: blocked by its count, or a new name
  // that the full table has no room for.
  bool Blocked(std::string_view name, std::string_view address, Clock::time_point now);
  void Failed(std::string_view name, std::string_view address, Clock::time_point now);
  void Succeeded(std::string_view name, std::string_view address);
  size_t Entries();

 private:
  struct Count {
    std::vector<Clock::time_point> failures;  // within the last window, oldest first, at most five
    Clock::time_point blocked_until;          // past when not blocked
  };
  using Key = std::pair<std::string, std::string>;  // the name in lower case, the address
  static Key KeyOf(std::string_view name, std::string_view address);
  // True when a count for a new name from the address cannot be kept (under mutex_).
  bool NoRoomFor(const std::string& address, Clock::time_point now);
  // Drops the counts whose failures and block are over.
  void Sweep(Clock::time_point now);
  void Erase(std::map<Key, Count>::iterator it);

  const size_t max_entries_;
  std::mutex mutex_;
  std::map<Key, Count> counts_;
  std::map<std::string, size_t, std::less<>> per_address_;  // counts held by each address (IPv6: /64)
  Clock::time_point last_sweep_;
};

// The server's one try limit.
SignInTries& ServerSignInTries();

}  // namespace qv::host

// The sign-in try limit: after five failed sign-ins for one name from one address within fifteen
// minutes, that name is blocked from that address for fifteen minutes; a success clears the count.
// The counts live in memory, bounded in number, and forget themselves when their time has passed.
#pragma once
#include <chrono>
#include <cstddef>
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
  // Beyond this many names and addresses counted at once, the oldest count is forgotten first.
  static constexpr size_t kMaxEntries = 10000;

  // True when tries for the name from the address are refused now.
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
  // Drops the counts whose failures and block are over; when still full, the oldest.
  void Sweep(Clock::time_point now);

  std::mutex mutex_;
  std::map<Key, Count> counts_;
};

// The server's one try limit.
SignInTries& ServerSignInTries();

}  // namespace qv::host

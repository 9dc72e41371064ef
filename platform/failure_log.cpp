// The server log's lines of failures, each at most once a second with a count.
#include "platform/failure_log.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kWindow = std::chrono::seconds(1);

void Write(const std::string& line) {
  const std::string text = line + '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

std::string Counted(const std::string& line, long repeats) {
  return line + " (" + std::to_string(repeats) + (repeats == 1 ? " more time" : " more times") + " in the last second)";
}

// Per line: when it was last written and how often it came since. A thread started with the first
// line writes the counts of the windows that have passed; it and the state live as long as the
// process (never destroyed, so a line logged while the program exits finds them).
class FailureLog {
 public:
  void Log(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!ticker_started_) {
      std::thread([this] { Tick(); }).detach();
      ticker_started_ = true;
    }
    const auto now = Clock::now();
    auto [entry, added] = lines_.try_emplace(std::string(text));
    Line& line = entry->second;
    if (!added && now - line.written < kWindow) {
      ++line.repeats;
      return;
    }
    // The window has passed before the ticker wrote its count: this line carries it, this one included.
    Write(!added && line.repeats > 0 ? Counted(entry->first, line.repeats + 1) : entry->first);
    line = {now, 0};
  }

 private:
  struct Line {
    Clock::time_point written;
    long repeats = 0;
  };

  void Tick() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait_for(lock, std::chrono::milliseconds(200));
      const auto now = Clock::now();
      for (auto entry = lines_.begin(); entry != lines_.end();) {
        Line& line = entry->second;
        if (now - line.written < kWindow) {
          ++entry;
        } else if (line.repeats > 0) {
          Write(Counted(entry->first, line.repeats));
          line = {now, 0};
          ++entry;
        } else {
          entry = lines_.erase(entry);  // quiet for a second: its next failure is written at once
        }
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool ticker_started_ = false;
  std::unordered_map<std::string, Line> lines_;
};

FailureLog& TheFailureLog() {
  static FailureLog* log = new FailureLog();
  return *log;
}

}  // namespace

void LogFailureLine(std::string_view line) { TheFailureLog().Log(line); }

}  // namespace qv

// The graceful stop of `serve`: SIGTERM or SIGINT, once, makes the server stop accepting, answer the
// requests in flight and return from Serve, so that the program exits with 0.
#pragma once
#include <functional>
#include <thread>

#include <signal.h>

namespace qv::host {

class StopOnSignals {
 public:
  // Blocks the two signals in this thread, and so in every thread it starts afterwards: construct it
  // before any other thread starts. A thread of its own waits for them and then calls `stop` once.
  explicit StopOnSignals(std::function<void()> stop);
  // Ends the waiting thread when no signal came.
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

 private:
  sigset_t signals_{};
  std::thread waiter_;
};

}  // namespace qv::host

// The graceful stop on SIGTERM and SIGINT.
#include "host/stop_signals.h"

#include <pthread.h>

#include <utility>

namespace qv::host {

StopOnSignals::StopOnSignals(std::function<void()> stop) {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGTERM);
  sigaddset(&signals_, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  waiter_ = std::thread([this, stop = std::move(stop)] {
    int signal = 0;
    sigwait(&signals_, &signal);
    stop();
  });
}

StopOnSignals::~StopOnSignals() {
  // When the waiter has already taken a signal and returned, this one stays pending and blocked
  // until the process ends.
  pthread_kill(waiter_.native_handle(), SIGTERM);
  waiter_.join();
}

}  // namespace qv::host

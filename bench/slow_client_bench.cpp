// How long a normal request takes beside hostile clients: 200 idle connections, 32 and 64 connections
// that send their header a line every 2 seconds, and 32 that send a stated body a byte every 2 seconds.
// It serves the real pages in this process on a free loopback port, or measures a server already
// running on 127.0.0.1 with `--port N`. Every loop is bounded; the program stops by itself.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "bench/measured_server.h"
#include "tests/host/raw_client.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTarget = "/Modules/Login/Login.asp";
constexpr int kRequests = 20;          // normal requests per situation
constexpr int kGiveUpAfter = 3;        // unanswered requests after which a situation is not measured further
constexpr int kRequestTimeoutSeconds = 10;


// Hostile connections: idle ones send nothing; dripping ones send the start of a request, then one
// more piece every 2 seconds (a header line, or a byte of the body) until Stop.
class Hostiles {
 public:
  Hostiles(int port, int idle, int header_drippers, int body_drippers) {
    for (int i = 0; i < idle; ++i) idle_.push_back(qv::testing::ConnectLoopback(port));
    for (int i = 0; i < header_drippers; ++i) {
      drippers_.push_back({qv::testing::ConnectLoopback(port), "X-Drip: 1\r\n"});
      qv::testing::SendAll(drippers_.back().first, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    for (int i = 0; i < body_drippers; ++i) {
      drippers_.push_back({qv::testing::ConnectLoopback(port), "x"});
      qv::testing::SendAll(drippers_.back().first, "POST /Modules/Login/Login.asp?Action=Login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100000\r\n\r\n");
    }
    drip_ = std::thread([this] {
      for (int tick = 0; tick < 600 && !done_; ++tick) {  // at most 60 seconds
        if (tick % 20 == 19) {
          for (const auto& [fd, piece] : drippers_) qv::testing::SendAll(fd, piece);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server has taken them in
  }
  ~Hostiles() {
    done_ = true;
    drip_.join();
    for (int fd : idle_) close(fd);
    for (const auto& dripper : drippers_) close(dripper.first);
  }

 private:
  std::vector<int> idle_;
  std::vector<std::pair<int, std::string>> drippers_;
  std::atomic<bool> done_ = false;
  std::thread drip_;
};

// Normal requests a quarter second apart (so that the drippers send meanwhile), each on a new
// connection as a newly opened page's would be.
void Measure(const char* situation, int port) {
  std::vector<double> taken_ms;
  int unanswered = 0;
  for (int i = 0; i < kRequests && unanswered < kGiveUpAfter; ++i) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(kRequestTimeoutSeconds);
    client.set_read_timeout(kRequestTimeoutSeconds);
    const auto start = Clock::now();
    auto answer = client.Get(kTarget);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (answer && answer->status == 200) {
      taken_ms.push_back(ms);
    } else {
      ++unanswered;
    }
  }
  std::sort(taken_ms.begin(), taken_ms.end());
  if (taken_ms.empty()) {
    std::printf("%-52s no request answered within %d s (%d tried)\n", situation, kRequestTimeoutSeconds, unanswered);
    return;
  }
  std::printf("%-52s median %8.2f ms   max %8.2f ms   answered %zu, unanswered %d\n", situation,
              taken_ms[taken_ms.size() / 2], taken_ms.back(), taken_ms.size(), unanswered);
}

void MeasureAll(int port) {
  Measure("quiet", port);
  {
    Hostiles hostiles(port, 200, 0, 0);
    Measure("beside 200 idle connections", port);
  }
  {
    Hostiles hostiles(port, 200, 32, 0);
    Measure("beside 200 idle and 32 header-dripping connections", port);
  }
  {
    Hostiles hostiles(port, 200, 64, 32);
    Measure("beside 200 idle, 64 header- and 32 body-dripping", port);
  }
}

}  // namespace

int main(int argc, char** argv) { return qv::bench::MeasureServer(argc, argv, "qv-slow-bench-", MeasureAll); }

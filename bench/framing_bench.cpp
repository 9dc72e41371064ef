// How long a plain page takes beside clients that frame their requests ambiguously: for each trick,
// 64 connections send a header using it and then a byte every 3 seconds, while a plain GET of the
// stylesheet is timed. Also counts how many of the 64 the server refused and closed. It serves
// the real pages in this process on a free loopback port, or measures a server already running on
// 127.0.0.1 with `--port N`. Every loop is bounded; the program stops by itself.
#include <poll.h>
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

constexpr const char* kPlainPage = "/Css/style.css";
constexpr int kTricksters = 64;
constexpr int kRequests = 20;
constexpr int kRequestTimeoutSeconds = 40;


struct Trick {
  const char* name;
  std::string framing;  // the header lines that frame the body
};

const std::vector<Trick>& Tricks() {
  static const std::vector<Trick> tricks = {
      {"Transfer-Encoding: chunked, identity + length",
       "Transfer-Encoding: chunked, identity\r\nContent-Length: 900000\r\n"},
      {"Content-Length: +900000", "Content-Length: +900000\r\n"},
      {"Content-Length: 900000, 900000", "Content-Length: 900000, 900000\r\n"},
      {"two different lengths", "Content-Length: 3\r\nContent-Length: 900000\r\n"},
      {"a length and chunked", "Content-Length: 900000\r\nTransfer-Encoding: chunked\r\n"},
      {"a blank before the colon", "Content-Length : 900000\r\n"},
      {"a length past the bound (413)", "Content-Length: 2000000\r\n"},
  };
  return tricks;
}

// 64 connections that send the trick, then a byte every 3 seconds until Stop; afterwards tells how
// many were refused and closed.
class Tricksters {
 public:
  Tricksters(int port, const Trick& trick) {
    const std::string header =
        "POST /Modules/Login/Login.asp?Action=Login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n" +
        trick.framing + "\r\n";
    for (int i = 0; i < kTricksters; ++i) {
      fds_.push_back(qv::testing::ConnectLoopback(port));
      qv::testing::SendAll(fds_.back(), header);
    }
    drip_ = std::thread([this] {
      for (int tick = 0; tick < 1200 && !done_; ++tick) {  // at most 120 seconds
        if (tick % 30 == 29) {
          for (int fd : fds_) qv::testing::SendAll(fd, "x");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server has taken them in
  }
  ~Tricksters() {
    done_ = true;
    drip_.join();
    for (int fd : fds_) close(fd);
  }
  int RefusedAndClosed() const {
    int refused = 0;
    for (int fd : fds_) {
      std::string received;
      char chunk[4096];
      for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0) break;
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
          refused += received.rfind("HTTP/1.1 400 ", 0) == 0 || received.rfind("HTTP/1.1 413 ", 0) == 0;
          break;
        }
        received.append(chunk, static_cast<size_t>(got));
      }
    }
    return refused;
  }

 private:
  std::vector<int> fds_;
  std::atomic<bool> done_ = false;
  std::thread drip_;
};

// Plain requests a tenth of a second apart, each on a new connection.
void Measure(const char* situation, int port, const Tricksters* tricksters) {
  std::vector<double> taken_ms;
  int unanswered = 0;
  for (int i = 0; i < kRequests && unanswered < 3; ++i) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(kRequestTimeoutSeconds);
    client.set_read_timeout(kRequestTimeoutSeconds);
    const auto start = Clock::now();
    auto answer = client.Get(kPlainPage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (answer && answer->status == 200) {
      taken_ms.push_back(ms);
    } else {
      ++unanswered;
    }
  }
  std::sort(taken_ms.begin(), taken_ms.end());
  const std::string refused =
      tricksters ? std::to_string(tricksters->RefusedAndClosed()) + " of " + std::to_string(kTricksters) : "-";
  if (taken_ms.empty()) {
    std::printf("%-48s no request answered within %d s; refused and closed: %s\n", situation, kRequestTimeoutSeconds,
                refused.c_str());
    return;
  }
  std::printf("%-48s median %7.2f ms  max %7.2f ms  (%zu answered)  refused and closed: %s\n", situation,
              taken_ms[taken_ms.size() / 2], taken_ms.back(), taken_ms.size(), refused.c_str());
}

void MeasureAll(int port) {
  Measure("quiet", port, nullptr);
  for (const Trick& trick : Tricks()) {
    Tricksters tricksters(port, trick);
    Measure(trick.name, port, &tricksters);
  }
}

}  // namespace

int main(int argc, char** argv) { return qv::bench::MeasureServer(argc, argv, "qv-framing-bench-", MeasureAll); }

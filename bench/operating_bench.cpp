// What operating the server costs and bounds, measured on the real binary:
//   qv_bench_operating_bench [--binary PATH] [--connections N] [--orders N] [--memory-only]
// 1. Memory under large bodies: N connections (2,000 unless told) each announce a body of 1,048,000
//    bytes and send 983 KB of it without finishing, from one address and then spread over 100 loopback
//    addresses; the server's resident memory before, at its peak, and a normal page's time (its median
//    of 20) beside them, with how many of the connections were answered 503. `--binary` measures
//    another build of the program (an earlier one, say).
// 2. The start's quick check and a backup at N orders (1,000,000 unless told): a folder seeded as the
//    page benchmark seeds it, then SQLite's quick check, a backup and a start of the binary, each timed.
// Every wait is bounded; the program stops the servers it starts and removes its folders.
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "bench/seed_data.h"
#include "host/page_pipeline.h"
#include "host/startup.h"
#include "platform/ado.h"
#include "platform/database_copy.h"
#include "tests/host/raw_client.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kAnnouncedBody = 1048000;
constexpr size_t kSentBody = 983 * 1024;
constexpr const char* kPage = "/Modules/Login/Login.asp";

// A connection to the server from the loopback address 127.0.1.`source` (0: the usual 127.0.0.1).
int ConnectFrom(int port, int source) {
  if (source == 0) return qv::testing::ConnectLoopback(port);
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl((127u << 24) | (1u << 8) | static_cast<uint32_t>(source));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
      connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
    return fd;
  }
  if (fd >= 0) close(fd);
  return -1;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The program beside this benchmark in the build folder.
std::string DefaultBinary() {
  std::error_code error;
  return (fs::read_symlink("/proc/self/exe", error).parent_path() / "quelvintorad").string();
}

// A server started on a folder: its process, its port, and the seconds until it listened.
struct Server {
  pid_t pid = -1;
  int port = 0;
  double start_seconds = 0;

  Server(const std::string& binary, const fs::path& data) {
    int out[2];
    if (pipe(out) != 0) return;
    const auto started = Clock::now();
    pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      close(out[0]);
      execl(binary.c_str(), binary.c_str(), "serve", "--listen", "127.0.0.1:0", "--data", data.c_str(), nullptr);
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c = 0;
    pollfd ready{out[0], POLLIN, 0};
    while (poll(&ready, 1, 120000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    start_seconds = SecondsSince(started);
    const std::string prefix = "listening on http://127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) port = std::stoi(line.substr(prefix.size()));
  }
  ~Server() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  // The resident memory now and at its peak, in MB, from /proc.
  std::pair<double, double> Memory() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    double now = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) / 1024;
      if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024;
    }
    return {now, peak};
  }
};

// The median time of 20 normal pages, in ms; -1 when one is not answered within 10 seconds.
double NormalPageMs(int port) {
  std::vector<double> times;
  for (int i = 0; i < 20; ++i) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    client.set_connection_timeout(10);
    const auto start = Clock::now();
    auto answer = client.Get(kPage);
    if (!answer || answer->status != 200) return -1;
    times.push_back(SecondsSince(start) * 1000);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void MeasureBodies(const std::string& binary, int connections, int addresses) {
  const fs::path data = fs::temp_directory_path() / ("qv-operating-bench-" + std::to_string(std::random_device()()));
  {
    Server server(binary, data);
    if (server.port == 0) {
      std::printf("the server %s did not start\n", binary.c_str());
      return;
    }
    const auto [idle_mb, idle_peak] = server.Memory();
    const double idle_page = NormalPageMs(server.port);
    std::vector<int> sockets(connections, -1);
    const std::string header = std::string("POST ") + kPage +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                               "application/x-www-form-urlencoded\r\nContent-Length: " +
                               std::to_string(kAnnouncedBody) + "\r\n\r\n";
    const std::string body(kSentBody, 'a');
    // Eight senders, each with its share of the connections; a connection the server closes stops
    // taking bytes (its send fails), which is what the bound is for.
    const auto started = Clock::now();
    std::vector<std::thread> senders;
    for (int s = 0; s < 8; ++s) {
      senders.emplace_back([&, s] {
        for (int i = s; i < connections; i += 8) {
          sockets[i] = ConnectFrom(server.port, addresses == 1 ? 0 : 1 + i % addresses);
          if (sockets[i] < 0) continue;
          const timeval limit{5, 0};
          setsockopt(sockets[i], SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
          if (qv::testing::SendAll(sockets[i], header)) qv::testing::SendAll(sockets[i], body);
        }
      });
    }
    for (std::thread& sender : senders) sender.join();
    const double send_seconds = SecondsSince(started);
    const auto [loaded_mb, loaded_peak] = server.Memory();
    const double loaded_page = NormalPageMs(server.port);
    int refused = 0, unanswered = 0;
    for (int fd : sockets) {
      if (fd < 0) continue;
      const std::string answer = qv::testing::Receive(fd, 1, nullptr, "\r\n");
      if (answer.rfind("HTTP/1.1 503", 0) == 0) {
        ++refused;
      } else if (answer.empty()) {
        ++unanswered;
      }
      close(fd);
    }
    const auto [after_mb, peak_mb] = server.Memory();
    std::printf("%s\n  %d connections from %d address%s, each 983 KB of a 1,048,000-byte body, sent in %.1f s\n",
                binary.c_str(), connections, addresses, addresses == 1 ? "" : "es", send_seconds);
    std::printf("  memory (MB): idle %.0f, with the bodies held %.0f, peak %.0f, after they closed %.0f\n", idle_mb,
                loaded_mb, std::max(peak_mb, loaded_peak), after_mb);
    std::printf("  answered 503: %d; still waiting for their body: %d\n", refused, unanswered);
    std::printf("  a normal page (median of 20): %.2f ms idle, %.2f ms beside the bodies\n", idle_page, loaded_page);
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
}

void MeasureQuickCheck(const std::string& binary, int orders) {
  const fs::path data = fs::temp_directory_path() / ("qv-operating-bench-" + std::to_string(std::random_device()()));
  qv::bench::SeedSizes sizes;
  sizes.orders = orders;
  auto started = Clock::now();
  qv::host::PrepareSystem(data.string());
  const std::string file = qv::ado::DatabaseFilePath(qv::host::kDatabaseName);
  qv::bench::SeedDatabase(file, sizes);
  std::printf("seeded %d job orders in %.1f s: %s, %.0f MB\n", orders, SecondsSince(started), file.c_str(),
              double(fs::file_size(file)) / (1 << 20));
  std::vector<double> checks;
  std::string found;
  for (int i = 0; i < 3; ++i) {
    started = Clock::now();
    found = qv::ado::QuickCheck(file);
    checks.push_back(SecondsSince(started));
  }
  std::sort(checks.begin(), checks.end());
  std::printf("quick check: \"%s\" in %.2f s (median of 3; %.2f to %.2f)\n", found.c_str(), checks[1], checks[0],
              checks[2]);
  const fs::path copy = data.string() + "-backup.db";
  started = Clock::now();
  qv::ado::BackUpDatabase(file, copy.string());
  std::printf("backup: %.2f s\n", SecondsSince(started));
  fs::remove(copy);
  {
    Server server(binary, data);
    std::printf("a start of the server on it, until it listens (quick check included): %.2f s\n", server.start_seconds);
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  std::string binary = DefaultBinary();
  int connections = 2000, orders = 1000000;
  bool memory_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--binary" && i + 1 < argc)
      binary = argv[++i];
    else if (arg == "--connections" && i + 1 < argc)
      connections = std::stoi(argv[++i]);
    else if (arg == "--orders" && i + 1 < argc)
      orders = std::stoi(argv[++i]);
    else if (arg == "--memory-only")
      memory_only = true;
  }
  // Room for the connections in this process and in the server it starts.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  signal(SIGPIPE, SIG_IGN);
  MeasureBodies(binary, connections, 1);
  MeasureBodies(binary, connections, 100);
  if (!memory_only) MeasureQuickCheck(binary, orders);
  return 0;
}

// Host tests' raw loopback connections, for clients that misbehave as no HTTP library lets one:
// requests cut short, bodies never finished, headers sent a line at a time, sockets left idle.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

namespace qv::testing {

// A connection to the host on 127.0.0.1; -1 when it cannot be made.
inline int ConnectLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Sends all of the bytes; false when the connection refuses them (the server closed it).
inline bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// What the server sends within `wait_ms`, stopping early once it closes the connection (then
// `closed` is set) or, when `until` is given, once that text has arrived.
inline std::string Receive(int fd, int wait_ms, bool* closed = nullptr, std::string_view until = {}) {
  std::string received;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  if (closed) *closed = false;
  while (until.empty() || received.find(until) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(std::max<int64_t>(0, left.count()))) <= 0) break;
    char chunk[4096];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) {
      if (closed) *closed = true;
      break;
    }
    received.append(chunk, static_cast<size_t>(got));
  }
  return received;
}

// Closes the connection with a reset instead of an orderly end.
inline void Reset(int fd) {
  const linger abort_on_close{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
  ::close(fd);
}

}  // namespace qv::testing

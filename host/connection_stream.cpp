// Reads and writes one request's bytes on a front connection.
#include "host/connection_stream.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/peer_address.h"

namespace qv::host {

ConnectionStream::ConnectionStream(ClientConnection& connection, int64_t deadline_ms)
    : connection_(connection), deadline_ms_(deadline_ms) {}

// With 300 bytes received and 200 taken, the last 100 stay as the start of the next request.
ConnectionStream::~ConnectionStream() { connection_.received.erase(0, taken_); }

bool ConnectionStream::WaitFor(short events, int timeout_ms) const {
  const int64_t left = deadline_ms_ - ConnectionFront::NowMs();
  // Past the deadline this fails without polling, even if the socket is ready.
  if (left <= 0) return false;
  pollfd ready{connection_.fd, events, 0};
  int result = 0;
  do {
    // The shorter limit wins: with 2000 ms left, a 5000 ms time-out waits 2000 ms.
    result = poll(&ready, 1, static_cast<int>(std::min<int64_t>(timeout_ms, left)));
  } while (result < 0 && errno == EINTR);
  // A hang-up or socket error also counts as ready; the recv or send that follows reports it.
  return result > 0;
}

bool ConnectionStream::is_readable() const {
  return taken_ < connection_.received.size() || WaitFor(POLLIN, kReadTimeoutMs);
}

bool ConnectionStream::is_writable() const { return WaitFor(POLLOUT, kWriteTimeoutMs); }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  // Buffered bytes are returned alone, possibly fewer than asked for, so no wait happens while
  // some remain.
  if (taken_ < connection_.received.size()) {
    const size_t count = std::min(size, connection_.received.size() - taken_);
    std::memcpy(ptr, connection_.received.data() + taken_, count);
    taken_ += count;
    return static_cast<ssize_t>(count);
  }
  for (;;) {
    if (!WaitFor(POLLIN, kReadTimeoutMs)) return -1;
    const ssize_t got = recv(connection_.fd, ptr, size, 0);
    // Zero, the peer's end of stream, goes to the caller; only a would-block or an interruption
    // waits again.
    if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return got;
  }
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  size_t sent = 0;
  while (sent < size) {
    // Without MSG_NOSIGNAL, writing to a connection the client closed would raise SIGPIPE, which
    // ends the process by default.
    const ssize_t count = send(connection_.fd, ptr + sent, size - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<size_t>(count);
    } else if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return -1;
    } else if (!WaitFor(POLLOUT, kWriteTimeoutMs)) {
      return -1;
    }
  }
  return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(connection_.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    NumericAddress(address, length, ip, port);
  }
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(connection_.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    NumericAddress(address, length, ip, port);
  }
}

int ConnectionStream::socket() const { return connection_.fd; }

}  // namespace qv::host

// The front's event loop (epoll), its time limits and its worker threads.
#include "host/connection_front.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "host/peer_address.h"
#include "host/request_framing.h"
#include "host/status_pages.h"
#include "platform/failure_log.h"

namespace qv::host {
namespace {

// How often the loop looks for connections past their time limits.
constexpr int kTickMs = 100;
// File descriptors kept free of connections: the database handles, journals and static files.
constexpr rlim_t kReservedDescriptors = 256;
// After a stop, how long requests that have begun to arrive may take to complete (within their own
// time limits).
constexpr int64_t kStopGraceMs = 10000;
// A connection's buffer larger than this is given back once its request is served, so that kept-alive
// connections that each sent one large body do not keep its memory.
constexpr size_t kKeptBufferBytes = 64 * 1024;
// How long a refused connection's client may go on sending (its bytes read and dropped) before the
// front closes it.
constexpr int64_t kRefusedLingerMs = 2000;

std::string NumericPeer(const sockaddr_storage& peer, socklen_t length) {
  std::string ip;
  int port = 0;
  return NumericAddress(peer, length, ip, port) ? ShownAddress(ip) : std::string();
}

// Derives the cap from the process's descriptor limit: 1024 gives 1024 - 256 = 768. A limit of 512
// or less is halved, 400 giving 200, so that the subtraction cannot take nearly everything or wrap
// below zero. An unreadable or unlimited value gives 16384.
size_t MaxConnections() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 16384;
  return limit.rlim_cur > 2 * kReservedDescriptors ? limit.rlim_cur - kReservedDescriptors : limit.rlim_cur / 2;
}

}  // namespace

// The steady clock does not jump when the system time is set, so the time limits stay right. The
// values are good for differences, not as a time of day.
int64_t ConnectionFront::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ConnectionFront::ConnectionFront(int worker_threads, FrontLimits limits, ServeRequest serve)
    : limits_(limits),
      serve_(std::move(serve)),
      worker_count_(worker_threads),
      max_connections_(MaxConnections()),
      buffered_(limits.buffered) {
  epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epoll_fd_ < 0 || wake_fd_ < 0) throw std::runtime_error(std::string("cannot serve: ") + std::strerror(errno));
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_fd_;
  epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &event);
}

// Run must have returned first, since it joins the workers, which use these connections and
// wake_fd_.
ConnectionFront::~ConnectionFront() {
  for (const auto& [fd, connection] : connections_) close(fd);
  if (listen_fd_ >= 0) close(listen_fd_);
  close(wake_fd_);
  close(epoll_fd_);
}

// Opens the listening socket and returns the port really bound, or throws with the reason. It
// comes before Run, which accepts on this socket.
int ConnectionFront::Bind(const std::string& address, int port) {
  const std::string where = ShownListenAddress(address, port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  if (const int error = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found); error != 0) {
    throw std::runtime_error("cannot listen on " + where + ": " + gai_strerror(error));
  }
  int error = 0;
  // Tries the resolved addresses in turn and keeps the first that can be bound and listened on. If
  // none can, error holds the reason of the last failure.
  for (const addrinfo* candidate = found; candidate && listen_fd_ < 0; candidate = candidate->ai_next) {
    const int fd = socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          candidate->ai_protocol);
    if (fd < 0) {
      error = errno;
      continue;
    }
    // Binding again right after a restart is allowed; sharing the port with a live server is not (no
    // SO_REUSEPORT), so a second server fails here instead of taking half of the connections.
    const int yes = 1;
    // With IPV6_V6ONLY off, a socket bound to the IPv6 wildcard address takes IPv4 clients too.
    const int no = 0;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (candidate->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    if (bind(fd, candidate->ai_addr, candidate->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
      listen_fd_ = fd;
    } else {
      // Saved before close, which may overwrite errno.
      error = errno;
      close(fd);
    }
  }
  freeaddrinfo(found);
  if (listen_fd_ < 0) {
    throw std::runtime_error("cannot listen on " + where + ": " +
                             (error == EADDRINUSE ? "the port is already in use (is another server running on it?)"
                                                  : std::strerror(error)));
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listen_fd_;
  epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, listen_fd_, &event);
  // Asks the socket itself, because with port 0 the system picks the number.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &length);
  return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                           : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

void ConnectionFront::Run() {
  for (int i = 0; i < worker_count_; ++i) workers_.emplace_back([this] { Work(); });
  epoll_event events[64];
  int64_t last_check = NowMs();
  int64_t stopped_at = 0;
  while (!stopping_ || !connections_.empty()) {
    if (stopping_ && stopped_at == 0) {
      stopped_at = NowMs();
      StopAccepting();
      if (connections_.empty()) break;
    }
    const int count = epoll_wait(epoll_fd_, events, 64, kTickMs);
    const int64_t now = NowMs();
    for (int i = 0; i < count; ++i) {
      const int fd = events[i].data.fd;
      if (fd == listen_fd_ && listen_fd_ >= 0) {
        Accept(now);
      } else if (fd == wake_fd_) {
        uint64_t ignored = 0;
        [[maybe_unused]] const ssize_t drained = read(wake_fd_, &ignored, sizeof ignored);
      } else if (auto it = connections_.find(fd); it != connections_.end() && !it->second->busy) {
        ReadFrom(*it->second, now);
      }
    }
    TakeBackServed(now);
    if (now - last_check >= kTickMs) {
      CloseExpired(now);
      last_check = now;
    }
    if (stopped_at != 0 && now - stopped_at > kStopGraceMs) {
      std::vector<ClientConnection*> unserved;
      for (const auto& [fd, connection] : connections_) {
        if (!connection->busy) unserved.push_back(connection.get());
      }
      for (ClientConnection* connection : unserved) Close(*connection);
    }
  }
  {
    std::lock_guard lock(mutex_);
    workers_end_ = true;
    for (IdleWorker* worker : idle_) worker->wake.notify_one();
  }
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  waiting_.clear();
  served_.clear();
}

void ConnectionFront::Stop() {
  stopping_ = true;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
}

// No new connections: the listening socket is closed, and so is every connection that has no request
// under way.
void ConnectionFront::StopAccepting() {
  if (listen_fd_ >= 0) {
    epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, listen_fd_, nullptr);
    close(listen_fd_);
    listen_fd_ = -1;
  }
  std::vector<ClientConnection*> idle;
  for (const auto& [fd, connection] : connections_) {
    if (!connection->busy && connection->received.empty()) idle.push_back(connection.get());
  }
  for (ClientConnection* connection : idle) Close(*connection);
}

void ConnectionFront::Accept(int64_t now) {
  for (;;) {
    sockaddr_storage peer{};
    socklen_t peer_length = sizeof peer;
    const int fd = accept4(listen_fd_, reinterpret_cast<sockaddr*>(&peer), &peer_length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if ((errno == EMFILE || errno == ENFILE) && DropIdlest()) continue;
      return;
    }
    // When full, the connection that has waited longest makes room; when every connection holds a
    // request for the workers, this one cannot be kept.
    if (connections_.size() >= max_connections_ && !DropIdlest()) {
      close(fd);
      continue;
    }
    // Headers and body go out as separate writes: without this a kept-alive browser waits for the
    // delayed acknowledgement (tens of milliseconds) before each page arrives.
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto connection = std::make_unique<ClientConnection>();
    connection->fd = fd;
    connection->address = NumericPeer(peer, peer_length);
    connection->last_activity_ms = now;
    ClientConnection& added = *connection;
    connections_.emplace(fd, std::move(connection));
    Watch(added);
  }
}

void ConnectionFront::ReadFrom(ClientConnection& connection, int64_t now) {
  if (connection.refused_at_ms != 0) return DropWhatFollows(connection);
  const size_t most = kMaxHeaderBytes + limits_.max_body_bytes;
  char chunk[16 * 1024];
  while (connection.received.size() <= most) {
    const ssize_t got = recv(connection.fd, chunk, sizeof chunk, 0);
    if (got > 0) {
      if (connection.received.empty()) connection.request_started_ms = now;
      connection.received.append(chunk, static_cast<size_t>(got));
      connection.last_activity_ms = now;
      if (!Count(connection)) return RefuseBusy(connection);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // The client has closed (or the connection failed): a request it completed is still answered,
    // one it cut short is dropped unanswered.
    if (got == 0 && StateOfRequest(connection.received, limits_.max_body_bytes) == RequestState::Complete &&
        !connection.received.empty()) {
      return HandOver(connection);
    }
    return Close(connection);
  }
  const RequestState state = StateOfRequest(connection.received, limits_.max_body_bytes);
  if (state == RequestState::Malformed || state == RequestState::TooLarge) return Refuse(connection, state);
  if (state == RequestState::Complete) return HandOver(connection);
  // A client that waits for "continue" before it sends its body sends it to the front, like any other.
  if (state == RequestState::BodyIncomplete && TakeExpectContinue(connection.received)) {
    constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    const ssize_t sent = send(connection.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
    if (sent != static_cast<ssize_t>(kContinue.size())) Close(connection);
  }
}

void ConnectionFront::HandOver(ClientConnection& connection) {
  connection.busy = true;
  epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, connection.fd, nullptr);
  std::lock_guard lock(mutex_);
  if (idle_.empty()) {
    waiting_.push_back(&connection);
    return;
  }
  IdleWorker* worker = idle_.back();
  idle_.pop_back();
  worker->request = &connection;
  worker->wake.notify_one();
}

void ConnectionFront::TakeBackServed(int64_t now) {
  std::deque<std::pair<ClientConnection*, bool>> served;
  {
    std::lock_guard lock(mutex_);
    served.swap(served_);
  }
  for (const auto& [connection, stays_open] : served) {
    connection->busy = false;
    if (connection->received.capacity() > kKeptBufferBytes) connection->received.shrink_to_fit();
    Count(*connection);
    if (!stays_open || (stopping_ && connection->received.empty())) {
      Close(*connection);
      continue;
    }
    connection->last_activity_ms = now;
    connection->request_started_ms = now;  // a pipelined request's bytes arrived meanwhile
    const RequestState state = connection->received.empty()
                                   ? RequestState::HeaderIncomplete
                                   : StateOfRequest(connection->received, limits_.max_body_bytes);
    if (state == RequestState::Malformed || state == RequestState::TooLarge) {
      Watch(*connection);
      Refuse(*connection, state);
    } else if (state == RequestState::Complete) {
      HandOver(*connection);
    } else {
      Watch(*connection);
    }
  }
}

void ConnectionFront::CloseExpired(int64_t now) {
  std::vector<ClientConnection*> expired;
  for (const auto& [fd, connection] : connections_) {
    if (connection->busy) continue;
    if (connection->refused_at_ms != 0) {
      if (now - connection->refused_at_ms > kRefusedLingerMs) expired.push_back(connection.get());
      continue;
    }
    if (connection->received.empty()) {
      if (now - connection->last_activity_ms > limits_.idle_ms) expired.push_back(connection.get());
      continue;
    }
    const bool header_pending =
        StateOfRequest(connection->received, limits_.max_body_bytes) == RequestState::HeaderIncomplete;
    if (now - connection->request_started_ms > (header_pending ? limits_.header_ms : limits_.request_ms)) {
      expired.push_back(connection.get());
    }
  }
  for (ClientConnection* connection : expired) Close(*connection);
}

// Makes room for a new connection by closing the one that has waited longest without sending.
bool ConnectionFront::DropIdlest() {
  ClientConnection* idlest = nullptr;
  for (const auto& [fd, connection] : connections_) {
    if (connection->busy) continue;
    if (!idlest || connection->last_activity_ms < idlest->last_activity_ms) idlest = connection.get();
  }
  if (idlest) Close(*idlest);
  return idlest != nullptr;
}

// Counts the connection's buffered bytes; false when the front's bound is passed.
bool ConnectionFront::Count(ClientConnection& connection) {
  const size_t now_held = connection.received.size();
  const bool within = buffered_.Change(connection.address, connection.counted, now_held);
  connection.counted = now_held;
  return within;
}

// A request that would take the front past its bound of buffered bytes: answered 503 and closed.
void ConnectionFront::RefuseBusy(ClientConnection& connection) {
  static const std::string answer = ClosingStatusAnswer(503, "Service Unavailable", kBusyText);
  AnswerAndShut(connection, answer);
}

void ConnectionFront::Refuse(ClientConnection& connection, RequestState state) {
  static const std::string malformed = FrontRefusalAnswer(RequestState::Malformed);
  static const std::string too_large = FrontRefusalAnswer(RequestState::TooLarge);
  AnswerAndShut(connection, state == RequestState::TooLarge ? too_large : malformed);
}

// Sends a closing answer as far as the socket takes it at once and shuts the connection for writing.
// A client still sending its body would have the answer reset away if the connection closed with
// its bytes unread, so the front goes on reading and dropping them (holding none) until the client
// closes or kRefusedLingerMs pass.
void ConnectionFront::AnswerAndShut(ClientConnection& connection, const std::string& answer) {
  [[maybe_unused]] const ssize_t sent = send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL);
  shutdown(connection.fd, SHUT_WR);
  connection.received.clear();
  connection.received.shrink_to_fit();
  Count(connection);
  connection.refused_at_ms = NowMs();
}

// Reads and drops what a refused connection's client still sends; closes it at its end.
void ConnectionFront::DropWhatFollows(ClientConnection& connection) {
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t got = recv(connection.fd, chunk, sizeof chunk, 0);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    return Close(connection);
  }
}

void ConnectionFront::Close(ClientConnection& connection) {
  buffered_.Change(connection.address, connection.counted, 0);
  epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, connection.fd, nullptr);
  const int fd = connection.fd;
  close(fd);
  connections_.erase(fd);
}

void ConnectionFront::Watch(ClientConnection& connection) {
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = connection.fd;
  epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, connection.fd, &event);
}

void ConnectionFront::Work() {
  IdleWorker self;
  for (;;) {
    ClientConnection* connection = nullptr;
    {
      std::unique_lock lock(mutex_);
      if (!waiting_.empty()) {
        connection = waiting_.front();
        waiting_.pop_front();
      } else {
        idle_.push_back(&self);
        self.wake.wait(lock, [&] { return workers_end_ || self.request != nullptr; });
        if (self.request == nullptr) {
          idle_.erase(std::find(idle_.begin(), idle_.end(), &self));
          return;
        }
        connection = std::exchange(self.request, nullptr);
      }
    }
    bool stays_open = false;
    try {
      stays_open = serve_(*connection);
    } catch (const std::exception& error) {
      // The pages catch their own errors; what escapes the HTTP library (memory running out) closes
      // this connection, and the server goes on.
      LogFailureLine(std::string("quelvintorad: a connection failed: ") + error.what());
    }
    {
      std::lock_guard lock(mutex_);
      served_.emplace_back(connection, stays_open);
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
  }
}

}  // namespace qv::host

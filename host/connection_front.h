// The server's front: one thread that accepts the connections and reads each request until it is
// complete (its header, and the body it announces within bounds; it answers "100-continue" itself),
// closing connections that stay idle or send a request too slowly. Only complete requests reach the
// worker threads, so idle and slowly sending clients hold no worker and cannot starve the others; a
// request framed ambiguously or announcing too large a body the front answers and closes itself. The
// bytes it holds for requests still arriving are bounded (buffered_bytes.h): a request that would pass
// the bound is answered 503 and its connection closed. Stopping ends the accepting and answers the
// requests in flight (handed to a worker, or arriving) before Run returns.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/buffered_bytes.h"
#include "host/request_framing.h"

namespace qv::host {

// One client connection. While a worker serves it, only that worker touches it.
struct ClientConnection {
  int fd = -1;
  std::string address;             // the peer's, numeric
  std::string received;            // bytes read and not yet taken by a request
  size_t counted = 0;              // of them, the bytes counted in the front's bound
  int64_t request_started_ms = 0;  // when the first byte of the pending request arrived
  int64_t last_activity_ms = 0;
  int requests_served = 0;
  bool busy = false;  // a worker holds it
  // Answered with a refusal and shut for writing since then (0: not): what the client still sends is
  // read and dropped until it closes, so that its unread bytes do not reset the refusal away.
  int64_t refused_at_ms = 0;
};

struct FrontLimits {
  int64_t idle_ms = 5000;       // a connection without a pending request is closed after this
  int64_t header_ms = 10000;    // a request's header must have arrived this long after its first byte
  int64_t request_ms = 60000;   // and its body this long after it
  size_t max_body_bytes = 1 << 20;  // a longer announced body is refused by the front
  BufferedBytesLimits buffered;     // the bytes of requests still arriving, in total and per address
};

class ConnectionFront {
 public:
  // Answers one complete request of the connection on a worker thread; returns whether the
  // connection stays open for another.
  using ServeRequest = std::function<bool(ClientConnection&)>;

  ConnectionFront(int worker_threads, FrontLimits limits, ServeRequest serve);
  ~ConnectionFront();
  ConnectionFront(const ConnectionFront&) = delete;
  ConnectionFront& operator=(const ConnectionFront&) = delete;

  // Binds and listens (a port another socket listens on is refused, never shared); returns the port.
  // Throws std::runtime_error with a message that says why.
  int Bind(const std::string& address, int port);
  // Serves until Stop is called, then closes the listening socket and idle connections, answers the
  // requests that have begun to arrive (within their time limits) and those the workers hold, and
  // returns once every connection is closed.
  void Run();
  // From any thread, before or during Run.
  void Stop();

  static int64_t NowMs();

 private:
  void Accept(int64_t now);
  void ReadFrom(ClientConnection& connection, int64_t now);
  void HandOver(ClientConnection& connection);
  void TakeBackServed(int64_t now);
  void CloseExpired(int64_t now);
  bool DropIdlest();
  // Answers a request whose framing is malformed (400) or whose body is too large (413), and closes
  // its connection.
  void Refuse(ClientConnection& connection, RequestState state);
  void Close(ClientConnection& connection);
  void Watch(ClientConnection& connection);
  bool Count(ClientConnection& connection);
  void RefuseBusy(ClientConnection& connection);
  void AnswerAndShut(ClientConnection& connection, const std::string& answer);
  void DropWhatFollows(ClientConnection& connection);
  void StopAccepting();
  void Work();

  const FrontLimits limits_;
  const ServeRequest serve_;
  const int worker_count_;
  size_t max_connections_ = 0;
  int listen_fd_ = -1;
  int epoll_fd_ = -1;
  int wake_fd_ = -1;
  std::atomic<bool> stopping_ = false;
  bool workers_end_ = false;  // under mutex_: the front is done, idle workers return
  std::unordered_map<int, std::unique_ptr<ClientConnection>> connections_;  // by socket; the front thread's
  BufferedBytes buffered_;

  // A worker waiting for a request: the front hands one straight to it.
  struct IdleWorker {
    std::condition_variable wake;
    ClientConnection* request = nullptr;
  };

  // Complete requests waiting for a worker, the idle workers (the most recently idle last: it takes
  // the next request, so one client's requests stay on one warm thread and its database handle), and
  // the connections the workers are done with.
  std::mutex mutex_;
  std::deque<ClientConnection*> waiting_;
  std::vector<IdleWorker*> idle_;
  std::deque<std::pair<ClientConnection*, bool>> served_;  // with whether it stays open
  std::vector<std::thread> workers_;
};

}  // namespace qv::host

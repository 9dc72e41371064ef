// The HTTP server: routes each request to a static file or a hosting page, builds the page's request,
// session and object context, and answers. The front's worker threads are the apartments: a page runs
// wholly on the worker thread that received it; cpp-httplib reads each request and writes its answer.
#pragma once
#include <memory>
#include <string_view>

#include <httplib.h>

#include "host/connection_front.h"
#include "host/serve_options.h"
#include "platform/asp.h"

namespace qv::host {

// cpp-httplib's handling of one request read from a stream of the front.
class RequestServer : public httplib::Server {
 public:
  // `last` answers with "Connection: close"; `closed` tells that the client asked to close.
  bool ServeOne(httplib::Stream& stream, bool last, bool& closed) {
    return process_request(stream, last, closed, nullptr);
  }
  size_t RequestsPerConnection() const { return keep_alive_max_count_; }
};

class HttpHost {
 public:
  explicit HttpHost(ServeOptions options);
  HttpHost(const HttpHost&) = delete;
  HttpHost& operator=(const HttpHost&) = delete;

  // Binds the listening socket and returns its port (the real one when the options ask for port 0).
  // Throws std::runtime_error when the address cannot be bound, saying why (a port in use is refused).
  int Bind();
  // Serves until Stop is called.
  void Serve();
  void Stop();
  // The sessions kept in memory.
  size_t LiveSessions() const { return sessions_.Count(); }

  static constexpr int kWorkerThreads = 16;
  static constexpr size_t kMaxPostBytes = 1 << 20;
  // Time limits of the connections: idle ones (the keep-alive time that the answers state), a header
  // that arrives slowly, and a whole request with its answer.
  static constexpr int64_t kIdleMs = 5000;
  static constexpr int64_t kHeaderMs = 10000;
  static constexpr int64_t kRequestMs = 60000;

 private:
  bool ServeRequest(ClientConnection& connection);
  void Handle(const httplib::Request& http, httplib::Response& out, std::string_view form_body);
  void ServeStatic(const httplib::Request& http, httplib::Response& out) const;

  ServeOptions options_;
  RequestServer server_;
  SessionStore sessions_;
  std::shared_ptr<Application> application_ = std::make_shared<Application>();
  ConnectionFront front_;
};

}  // namespace qv::host

// The HTTP server: routes each request to a static file or a hosting page, builds the page's request,
// session and object context, and answers. cpp-httplib's worker threads are the apartments: a page
// runs wholly on the worker thread that received it.
#pragma once
#include <memory>
#include <string_view>

#include <httplib.h>

#include "host/serve_options.h"
#include "platform/asp.h"

namespace qv::host {

class HttpHost {
 public:
  explicit HttpHost(ServeOptions options);
  HttpHost(const HttpHost&) = delete;
  HttpHost& operator=(const HttpHost&) = delete;

  // Binds the listening socket and returns its port (the real one when the options ask for port 0).
  // Throws std::runtime_error when the address cannot be bound.
  int Bind();
  // Serves until Stop is called.
  void Serve();
  void Stop();

  static constexpr int kWorkerThreads = 16;
  static constexpr size_t kMaxPostBytes = 1 << 20;

 private:
  void Handle(const httplib::Request& http, httplib::Response& out, std::string_view form_body);
  void ServeStatic(const httplib::Request& http, httplib::Response& out) const;

  ServeOptions options_;
  httplib::Server server_;
  SessionStore sessions_;
  std::shared_ptr<Application> application_ = std::make_shared<Application>();
};

}  // namespace qv::host

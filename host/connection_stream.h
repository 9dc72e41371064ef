// The HTTP library's view of one request on a front connection: it reads what the front has already
// received, then the socket itself, and writes the answer to the socket, each wait bounded by the
// read or write time-out and the whole request by its deadline.
#pragma once
#include <cstdint>
#include <string>

#include <httplib.h>

#include "host/connection_front.h"

namespace qv::host {

class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(ClientConnection& connection, int64_t deadline_ms);
  // The bytes read from the front's buffer leave it; what follows them stays for the next request.
  ~ConnectionStream() override;
  ConnectionStream(const ConnectionStream&) = delete;
  ConnectionStream& operator=(const ConnectionStream&) = delete;

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override;

  static constexpr int kReadTimeoutMs = 5000;
  static constexpr int kWriteTimeoutMs = 5000;

 private:
  // Waits until the socket is ready for `events` or the time-out or deadline passes.
  bool WaitFor(short events, int timeout_ms) const;

  ClientConnection& connection_;
  const int64_t deadline_ms_;
  size_t taken_ = 0;  // bytes of connection_.received read so far
};

}  // namespace qv::host

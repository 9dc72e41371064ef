// The options of `quelvintorad serve`: where to listen, where the data and the web files live, and
// which peers are trusted proxies. Parsing refuses anything it does not understand.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::host {

struct ServeOptions {
  std::string listen_address = "127.0.0.1";
  int port = 8080;  // 0 picks a free port
  std::string data_folder = "data";
  std::string web_root = QV_WEB_ROOT;
  std::vector<std::string> trusted_proxies;  // addresses, IPv4-mapped ones in IPv4 form
};

// A command line the program does not accept; main prints it with the usage and exits with 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after "serve".
ServeOptions ParseServeOptions(const std::vector<std::string>& args);

inline constexpr const char* kUsage =
    "usage: quelvintorad serve [--listen ADDR:PORT] [--data DIR] [--web DIR] [--trusted-proxy ADDR]...";

}  // namespace qv::host

// Parses the options of `quelvintorad serve`.
#include "host/serve_options.h"

#include <charconv>
#include <filesystem>

#include "host/peer_address.h"

namespace qv::host {
namespace {

// "ADDR:PORT" or "[IPv6]:PORT".
void ParseListen(const std::string& value, ServeOptions& options) {
  // The last colon splits address from port, so an IPv6 address keeps its own: "[::1]:8080" gives
  // "[::1]" and "8080". An empty half on either side is refused.
  const size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
    throw UsageError("--listen needs ADDR:PORT, got \"" + value + "\"");
  }
  std::string address = value.substr(0, colon);
  if (address.size() > 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  }
  const std::string port_text = value.substr(colon + 1);
  int port = -1;
  // from_chars skips no blanks and may stop early, so the `end` test is what refuses "80x", where
  // it reads 80 and stops at the x. It does read a minus sign, hence the lower bound.
  const auto [end, error] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  if (error != std::errc() || end != port_text.data() + port_text.size() || port < 0 || port > 65535) {
    throw UsageError("--listen: \"" + port_text + "\" is not a port number (0 to 65535)");
  }
  options.listen_address = address;
  options.port = port;
}

}  // namespace

ServeOptions ParseServeOptions(const std::vector<std::string>& args) {
  ServeOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option != "--listen" && option != "--data" && option != "--web" && option != "--trusted-proxy") {
      throw UsageError("unknown option \"" + option + "\"");
    }
    if (i + 1 == args.size() || args[i + 1].empty()) throw UsageError(option + " needs a value");
    // Moves past the value, so the loop's own increment lands on the next option name. A repeated
    // option overwrites the earlier value, while "--trusted-proxy" adds to the list.
    const std::string& value = args[++i];
    if (option == "--listen") {
      ParseListen(value, options);
    } else if (option == "--data") {
      options.data_folder = value;
    } else if (option == "--web") {
      options.web_root = value;
    } else {
      if (!IsIpAddress(value)) throw UsageError("--trusted-proxy: \"" + value + "\" is not an IP address");
      options.trusted_proxies.push_back(ShownAddress(value));
    }
  }
  std::error_code error;
  // Tested after the loop, so the default folder is checked too when no "--web" is given. The
  // error_code form returns false instead of throwing, which turns a failed lookup into a
  // UsageError as well.
  if (!std::filesystem::is_directory(options.web_root, error)) {
    throw UsageError("the web folder \"" + options.web_root + "\" does not exist");
  }
  return options;
}

}  // namespace qv::host

// Network address texts as the host shows them.
#include "host/peer_address.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <cstdlib>

#include "platform/text.h"

namespace qv::host {

bool NumericAddress(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return false;
  }
  ip = host;
  port = std::atoi(service);
  return true;
}

// Works on the address text alone: inet_pton decides what counts as a literal address, and no name
// is looked up.
std::string ShownAddress(std::string_view address) {
  constexpr std::string_view kMappedPrefix = "::ffff:";
  if (address.size() > kMappedPrefix.size() &&
      EqualsNoCase(address.substr(0, kMappedPrefix.size()), kMappedPrefix)) {
    std::string rest(address.substr(kMappedPrefix.size()));
    in_addr v4{};
    // The rest must itself parse as dotted IPv4, so "::ffff:1:2" keeps its full form.
    if (inet_pton(AF_INET, rest.c_str(), &v4) == 1) return rest;
  }
  return std::string(address);
}

bool IsIpAddress(std::string_view address) {
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string text(address);
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

std::string HostWithoutPort(std::string_view host_header) {
  if (!host_header.empty() && host_header.front() == '[') {
    const size_t close = host_header.find(']');
    // For "[::1]:8080" close is 4, so three characters are taken from offset 1. Without a closing
    // bracket the colon rule below decides.
    if (close != std::string_view::npos) return std::string(host_header.substr(1, close - 1));
  }
  const size_t colon = host_header.find(':');
  // More than one colon without brackets is a bare IPv6 address: no port to strip.
  if (colon != std::string_view::npos && host_header.find(':', colon + 1) == std::string_view::npos) {
    return std::string(host_header.substr(0, colon));
  }
  return std::string(host_header);
}

std::string AddressBlock(std::string_view address) {
  const std::string text(address);
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
  std::fill(v6.s6_addr + 8, v6.s6_addr + 16, 0);
  char shown[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, &v6, shown, sizeof shown);
  return std::string(shown) + "/64";
}

std::string ShownListenAddress(const std::string& address, int port) {
  // The port comes separately, so a colon here means IPv6.
  const bool ipv6 = address.find(':') != std::string::npos;
  return (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

}  // namespace qv::host

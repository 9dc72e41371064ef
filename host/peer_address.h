// Network address texts as the host shows them: IPv4-mapped IPv6 peers in IPv4 form, and the host name
// of a Host header without its port.
#pragma once
#include <sys/socket.h>

#include <string>
#include <string_view>

namespace qv::host {

// The numeric address and port of a socket address, as getnameinfo writes them; false when it cannot.
bool NumericAddress(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port);
// "::ffff:1.2.3.4" becomes "1.2.3.4"; any other address is returned unchanged.
std::string ShownAddress(std::string_view address);
// True when the text is a literal IPv4 or IPv6 address.
bool IsIpAddress(std::string_view address);
// "example.org:8080" gives "example.org", "[::1]:8080" gives "::1".
std::string HostWithoutPort(std::string_view host_header);
// Whose share a bound per client counts an address in: the address itself, or for IPv6 its /64
// network ("2001:db8:1:2::/64"), which one client commonly holds whole.
std::string AddressBlock(std::string_view address);
// A listening address with its port as a URL writes it: "127.0.0.1:8080", "[::1]:8080".
std::string ShownListenAddress(const std::string& address, int port);

}  // namespace qv::host

// Builds the component's Request from an HTTP request.
#include "host/request_builder.h"

#include <sys/utsname.h>

#include <algorithm>
#include <iterator>

#include "host/peer_address.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv::host {
namespace {

// Header and path bytes are code page 936 like everything else the browser sends.
std::string Decoded(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) throw BadRequest("NUL in a request value");
  return Cp936ToUtf8(bytes);
}

// A percent-encoded text whose decoded bytes hold a NUL is refused before parsing.
void RefuseEncodedNul(std::string_view encoded) {
  if (UrlDecode(encoded).find('\0') != std::string::npos) throw BadRequest("NUL in a request value");
}

bool IsTrustedProxy(const std::string& peer, const std::vector<std::string>& trusted_proxies) {
  return std::find(trusted_proxies.begin(), trusted_proxies.end(), peer) != trusted_proxies.end();
}

// A list element without the blanks and tabs around it.
std::string WithoutBlanks(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(" \t") - start + 1));
}

// The addresses of every line of a header, in the order sent, each trimmed and in its shown form.
std::vector<std::string> ListedAddresses(const httplib::Request& http, const char* header) {
  std::vector<std::string> addresses;
  const auto [first, last] = http.headers.equal_range(header);
  for (auto line = first; line != last; ++line) {
    for (std::string_view rest = line->second;;) {
      const size_t comma = rest.find(',');
      addresses.push_back(ShownAddress(WithoutBlanks(rest.substr(0, comma))));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return addresses;
}

// The client as the nearest untrusted hop: the last forwarded address that is no trusted proxy (each
// proxy appends the peer it saw, so only the tail that trusted proxies wrote is believed). When all
// are trusted, the first; one that is no address leaves the peer as the client.
std::string ForwardedClient(const httplib::Request& http, const std::string& peer,
                            const std::vector<std::string>& trusted_proxies) {
  const std::vector<std::string> hops = ListedAddresses(http, "X-Forwarded-For");
  if (hops.empty()) return peer;
  auto client = std::find_if(hops.rbegin(), hops.rend(),
                             [&](const std::string& hop) { return !IsTrustedProxy(hop, trusted_proxies); });
  const std::string& address = client == hops.rend() ? hops.front() : *client;
  return IsIpAddress(address) ? address : peer;
}

// True when the nearest trusted proxy says the client spoke HTTPS to it.
bool ForwardedOverHttps(const httplib::Request& http) {
  const auto [first, last] = http.headers.equal_range("X-Forwarded-Proto");
  if (first == last) return false;
  const std::string& value = std::prev(last)->second;
  return EqualsNoCase(WithoutBlanks(std::string_view(value).substr(value.rfind(',') + 1)), "https");
}

const std::string& OperatingSystemName() {
  static const std::string name = [] {
    utsname system{};
    return uname(&system) == 0 ? std::string(system.sysname) : std::string("Linux");
  }();
  return name;
}

void SetServerVariables(Request& request, const httplib::Request& http,
                        const std::vector<std::string>& trusted_proxies) {
  const std::string peer = ShownAddress(http.remote_addr);
  const std::string local = ShownAddress(http.local_addr);
  const std::string host = Decoded(http.get_header_value("Host"));
  const std::string path = Decoded(http.path);

  // Also what the component reads as "Remote_Addr": server variable names ignore case.
  request.SetServerVariable("REMOTE_ADDR", peer);
  request.SetServerVariable("REMOTE_PORT", std::to_string(http.remote_port));
  request.SetServerVariable("LOCAL_ADDR", local);
  request.SetServerVariable("SERVER_PORT", std::to_string(http.local_port));
  // Never empty: an empty server name would make every referer look like this site's.
  request.SetServerVariable("SERVER_NAME", host.empty() ? local : HostWithoutPort(host));
  request.SetServerVariable("SERVER_SOFTWARE", "Quelvintorad");
  // The server's operating system, as the server variable of the same name tells it.
  request.SetServerVariable("OS", OperatingSystemName());
  request.SetServerVariable("HTTP_USER_AGENT", Decoded(http.get_header_value("User-Agent")));
  request.SetServerVariable("HTTP_REFERER", Decoded(http.get_header_value("Referer")));
  request.SetServerVariable("HTTP_HOST", host);
  request.SetServerVariable("REQUEST_METHOD", http.method);
  request.SetServerVariable("URL", path);
  request.SetServerVariable("SCRIPT_NAME", path);
  request.SetServerVariable("PATH_INFO", path);
  request.SetServerVariable("QUERY_STRING", Decoded(RawQuery(http)));
  const bool behind_proxy = IsTrustedProxy(peer, trusted_proxies);
  request.SetServerVariable("HTTPS", behind_proxy && ForwardedOverHttps(http) ? "on" : "off");
  // The client's address as the trusted proxies saw it, the one address the pages read from it.
  if (behind_proxy && http.has_header("X-Forwarded-For")) {
    request.SetServerVariable("HTTP_X_FORWARDED_FOR", Decoded(ForwardedClient(http, peer, trusted_proxies)));
  }
}

}  // namespace

std::string_view RawQuery(const httplib::Request& http) {
  const std::string_view target = http.target;
  const size_t question = target.find('?');
  return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

std::string ClientAddress(const Request& request) {
  const std::string forwarded = request.ServerVariables("HTTP_X_FORWARDED_FOR").Text();
  return forwarded.empty() ? request.ServerVariables("REMOTE_ADDR").Text() : forwarded;
}

bool CameOverHttps(const Request& request) { return request.ServerVariables("HTTPS").Text() == "on"; }

bool IsUrlEncodedForm(const httplib::Request& http) {
  if (http.method != "POST") return false;
  const std::string type = LCase(http.get_header_value("Content-Type"));
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

std::shared_ptr<Request> BuildRequest(const httplib::Request& http, std::string_view form_body,
                                      const std::vector<std::string>& trusted_proxies) {
  // Every header, not only those passed on: httplib's header getter would cut a value at a NUL.
  for (const auto& [name, value] : http.headers) {
    if (value.find('\0') != std::string::npos) throw BadRequest("NUL in a request header");
  }
  auto request = std::make_shared<Request>();
  const std::string_view query = RawQuery(http);
  RefuseEncodedNul(query);
  RefuseEncodedNul(form_body);
  const std::string cookie_header = http.get_header_value("Cookie");
  RefuseEncodedNul(cookie_header);
  try {
    request->ParseQuery(query);
    request->ParseForm(form_body);
    request->ParseCookieHeader(cookie_header);
  } catch (const PlatformError& error) {
    throw BadRequest(error.what());  // a value the request cannot hold (a NUL byte)
  }
  SetServerVariables(*request, http, trusted_proxies);
  return request;
}

}  // namespace qv::host

// The same-site check of requests that change data.
#include "host/same_site.h"

#include <string>

#include "platform/text.h"

namespace qv::host {
namespace {

// "host[:port]" in lower case, without the scheme's default port.
std::string NormalAuthority(std::string_view authority, std::string_view scheme) {
  std::string normal = LCase(authority);
  const std::string default_port = scheme == "https" ? ":443" : ":80";
  if (normal.size() > default_port.size() &&
      normal.compare(normal.size() - default_port.size(), default_port.size(), default_port) == 0) {
    normal.resize(normal.size() - default_port.size());
  }
  return normal;
}

// The authority named by an Origin ("http://host:port") or Referer ("http://host:port/path") value;
// empty when the value names none (as Origin "null" does).
std::string NamedAuthority(std::string_view url) {
  const size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return {};
  const std::string scheme = LCase(url.substr(0, scheme_end));
  std::string_view rest = url.substr(scheme_end + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  const size_t at = rest.rfind('@');
  if (at != std::string_view::npos) rest = rest.substr(at + 1);
  return NormalAuthority(rest, scheme);
}

bool NamesAnotherHost(const httplib::Request& http, const char* header, const std::string& host) {
  if (!http.has_header(header)) return false;
  const std::string named = NamedAuthority(http.get_header_value(header));
  return named.empty() || named != host;
}

}  // namespace

bool ChangesData(const httplib::Request& http, const Page& page, std::string_view action) {
  return http.method == "POST" || IsWritingAction(page, action);
}

bool ComesFromAnotherSite(const httplib::Request& http) {
  const std::string host = NormalAuthority(http.get_header_value("Host"), "http");
  if (NamesAnotherHost(http, "Origin", host) || NamesAnotherHost(http, "Referer", host)) return true;
  // The browser's own word, where it gives one; a page of another port or a sub-domain is "same-site",
  // an address typed or a bookmark "none": neither is proof.
  if (http.has_header("Sec-Fetch-Site")) return !EqualsNoCase(http.get_header_value("Sec-Fetch-Site"), "same-origin");
  // Otherwise Origin or Referer must name this site (those present do, by now).
  return !http.has_header("Origin") && !http.has_header("Referer");
}

}  // namespace qv::host

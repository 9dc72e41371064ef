// Builds the component's Request from an HTTP request: the query and posted form from their raw code
// page 936 bytes, the cookies, and the server variables.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>

#include "platform/asp.h"

namespace qv::host {

// The request cannot be served (a NUL in a value, a malformed escape): answered with 400.
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `form_body` is the raw body of an application/x-www-form-urlencoded POST, empty otherwise.
// Only when the peer is one of the trusted proxies: X-Forwarded-For is passed on as the one client
// address it establishes (see ClientAddress), and X-Forwarded-Proto "https" sets HTTPS to "on".
std::shared_ptr<Request> BuildRequest(const httplib::Request& http, std::string_view form_body,
                                      const std::vector<std::string>& trusted_proxies);

// The raw query of the request target: the bytes after "?", still percent-encoded.
std::string_view RawQuery(const httplib::Request& http);

// The client's address: the forwarded client behind a trusted proxy, the peer otherwise. The try
// limit, the sessions' per-address bound and the account's last sign-in address all use it.
std::string ClientAddress(const Request& request);

// True when the request came over HTTPS (to a trusted proxy): its cookies carry Secure.
bool CameOverHttps(const Request& request);

// True for a POST whose body is an application/x-www-form-urlencoded form.
bool IsUrlEncodedForm(const httplib::Request& http);

}  // namespace qv::host

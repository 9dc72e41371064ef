// The same-site check: which Origin and Referer values name another host than Host.
#include "host/same_site.h"

#include <gtest/gtest.h>

namespace {

TEST(SameSite, OriginAndRefererAreComparedWithTheHostHeader) {
  const struct {
    const char* host;
    const char* origin;   // null: absent
    const char* referer;  // null: absent
    bool foreign;
  } cases[] = {
      {"shop.example:8080", nullptr, nullptr, false},
      {"shop.example:8080", "http://shop.example:8080", nullptr, false},
      {"shop.example:8080", "HTTP://SHOP.example:8080", nullptr, false},
      {"shop.example", "http://shop.example:80", nullptr, false},
      {"shop.example:8080", nullptr, "http://shop.example:8080/Client.asp?Action=Del", false},
      {"shop.example:8080", "http://shop.example:8081", nullptr, true},
      {"shop.example:8080", "http://evil.example", nullptr, true},
      {"shop.example:8080", "null", nullptr, true},
      {"shop.example:8080", nullptr, "http://shop.example.evil.example:8080/", true},
      {"shop.example:8080", nullptr, "http://shop.example:8080@evil.example/", true},
      {"shop.example:8080", "http://shop.example:8080", "http://evil.example/", true},
      {"", "http://shop.example", nullptr, true},
  };
  for (const auto& c : cases) {
    httplib::Request http;
    if (*c.host) http.set_header("Host", c.host);
    if (c.origin) http.set_header("Origin", c.origin);
    if (c.referer) http.set_header("Referer", c.referer);
    EXPECT_EQ(qv::host::ComesFromAnotherSite(http), c.foreign)
        << c.host << " / " << (c.origin ? c.origin : "-") << " / " << (c.referer ? c.referer : "-");
  }
}

}  // namespace

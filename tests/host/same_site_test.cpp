// The same-site check: which requests lack proof that they came from this site: Sec-Fetch-Site other
// than same-origin, an Origin or Referer naming another host than Host, or none of the three.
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
      {"shop.example:8080", nullptr, nullptr, true},  // no proof at all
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

TEST(SameSite, SecFetchSiteIsProofOnlyAsSameOrigin) {
  const struct {
    const char* fetch_site;
    const char* origin;   // null: absent
    const char* referer;  // null: absent
    bool foreign;
  } cases[] = {
      {"same-origin", nullptr, nullptr, false},
      {"Same-Origin", nullptr, nullptr, false},
      {"same-origin", "http://shop.example:8080", nullptr, false},
      {"same-site", nullptr, nullptr, true},  // another port of the same host
      {"same-site", "http://shop.example:8080", nullptr, true},
      {"cross-site", nullptr, "http://shop.example:8080/Seller.asp", true},
      {"none", nullptr, nullptr, true},  // typed or bookmarked
      {"", nullptr, nullptr, true},
      {"same-origin", "http://shop.example:9090", nullptr, true},  // a named other host refuses all the same
      {"same-origin", nullptr, "http://evil.example/", true},
  };
  for (const auto& c : cases) {
    httplib::Request http;
    http.set_header("Host", "shop.example:8080");
    http.set_header("Sec-Fetch-Site", c.fetch_site);
    if (c.origin) http.set_header("Origin", c.origin);
    if (c.referer) http.set_header("Referer", c.referer);
    EXPECT_EQ(qv::host::ComesFromAnotherSite(http), c.foreign)
        << c.fetch_site << " / " << (c.origin ? c.origin : "-") << " / " << (c.referer ? c.referer : "-");
  }
}

}  // namespace

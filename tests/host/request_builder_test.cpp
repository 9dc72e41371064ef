// Building the component's Request from an HTTP request: the server variables, the peer's address,
// the trusted-proxy rule and the refusal of NUL.
#include "host/request_builder.h"

#include <gtest/gtest.h>

namespace {

using qv::host::BadRequest;
using qv::host::BuildRequest;

httplib::Request HttpRequest(std::string target, std::string remote_addr = "::ffff:192.0.2.7") {
  httplib::Request http;
  http.method = "GET";
  http.target = std::move(target);
  http.path = http.target.substr(0, http.target.find('?'));
  http.remote_addr = std::move(remote_addr);
  http.remote_port = 50123;
  http.local_addr = "::ffff:127.0.0.1";
  http.local_port = 8080;
  http.set_header("Host", "shop.example:8080");
  http.set_header("User-Agent", "Mozilla/5.0 (Windows; U; Windows NT 5.1)");
  http.set_header("X-Forwarded-For", "198.51.100.1");
  return http;
}

TEST(RequestBuilder, ServerVariablesDescribeTheRequest) {
  const auto request = BuildRequest(HttpRequest("/Modules/SysInfo.asp?Action=Show&page=2"), "", {});
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {"REMOTE_ADDR", "192.0.2.7"},  // IPv4-mapped peers in IPv4 form
      {"Remote_Addr", "192.0.2.7"},
      {"REMOTE_PORT", "50123"},
      {"LOCAL_ADDR", "127.0.0.1"},
      {"SERVER_PORT", "8080"},
      {"SERVER_NAME", "shop.example"},
      {"HTTP_HOST", "shop.example:8080"},
      {"SERVER_SOFTWARE", "Quelvintorad"},
      {"HTTP_USER_AGENT", "Mozilla/5.0 (Windows; U; Windows NT 5.1)"},
      {"REQUEST_METHOD", "GET"},
      {"URL", "/Modules/SysInfo.asp"},
      {"SCRIPT_NAME", "/Modules/SysInfo.asp"},
      {"QUERY_STRING", "Action=Show&page=2"},
      {"HTTPS", "off"},
      {"HTTP_X_FORWARDED_FOR", ""},  // the peer is no trusted proxy
  };
  for (const auto& c : cases) EXPECT_EQ(request->ServerVariables(c.name).Text(), c.value) << c.name;
}

TEST(RequestBuilder, ForwardedForOnlyFromATrustedProxy) {
  const auto trusted = BuildRequest(HttpRequest("/a.asp"), "", {"192.0.2.7"});
  EXPECT_EQ(trusted->ServerVariables("HTTP_X_FORWARDED_FOR").Text(), "198.51.100.1");
  const auto other = BuildRequest(HttpRequest("/a.asp"), "", {"192.0.2.8"});
  EXPECT_EQ(other->ServerVariables("HTTP_X_FORWARDED_FOR").Text(), "");
}

TEST(RequestBuilder, TheClientBehindTrustedProxiesIsTheLastHopTheyDidNotWrite) {
  // The peer 192.0.2.7 is a trusted proxy, and so is 10.0.0.2 (a proxy in front of it).
  const std::vector<std::string> proxies = {"192.0.2.7", "10.0.0.2"};
  const struct {
    std::vector<const char*> lines;  // X-Forwarded-For lines, in the order sent
    const char* client;
  } cases[] = {
      {{"198.51.100.1"}, "198.51.100.1"},
      {{"6.6.6.6, 198.51.100.1"}, "198.51.100.1"},            // a client's own line before the proxy's part
      {{"6.6.6.6", "198.51.100.1"}, "198.51.100.1"},          // the same in two lines
      {{"6.6.6.6,198.51.100.1 , 10.0.0.2"}, "198.51.100.1"},  // past the trusted proxy in front
      {{"6.6.6.6", "198.51.100.1", "10.0.0.2"}, "198.51.100.1"},
      {{"::ffff:198.51.100.1"}, "198.51.100.1"},
      {{"2001:db8::1"}, "2001:db8::1"},
      {{"10.0.0.2"}, "10.0.0.2"},           // every hop trusted: the first
      {{"6.6.6.6, unknown"}, "192.0.2.7"},  // no address: the peer
      {{"6.6.6.6, "}, "192.0.2.7"},
  };
  for (const auto& c : cases) {
    httplib::Request http = HttpRequest("/a.asp");
    http.headers.erase("X-Forwarded-For");
    for (const char* line : c.lines) http.headers.emplace("X-Forwarded-For", line);
    const auto request = BuildRequest(http, "", proxies);
    EXPECT_EQ(request->ServerVariables("HTTP_X_FORWARDED_FOR").Text(), c.client) << ::testing::PrintToString(c.lines);
    EXPECT_EQ(qv::host::ClientAddress(*request), c.client) << ::testing::PrintToString(c.lines);
  }
  // Without a trusted proxy the header is ignored: the client is the peer.
  EXPECT_EQ(qv::host::ClientAddress(*BuildRequest(HttpRequest("/a.asp"), "", {})), "192.0.2.7");
}

TEST(RequestBuilder, HttpsOnlyAsATrustedProxySaysIt) {
  const struct {
    std::vector<const char*> lines;  // X-Forwarded-Proto lines
    bool trusted;
    bool https;
  } cases[] = {
      {{"https"}, true, true},       {{"HTTPS"}, true, true},          {{"http"}, true, false},
      {{"http, https"}, true, true}, {{"https", "http"}, true, false}, {{}, true, false},
      {{"https"}, false, false},
  };
  for (const auto& c : cases) {
    httplib::Request http = HttpRequest("/a.asp");
    for (const char* line : c.lines) http.headers.emplace("X-Forwarded-Proto", line);
    const auto request =
        BuildRequest(http, "", c.trusted ? std::vector<std::string>{"192.0.2.7"} : std::vector<std::string>{});
    EXPECT_EQ(qv::host::CameOverHttps(*request), c.https) << ::testing::PrintToString(c.lines) << c.trusted;
    EXPECT_EQ(request->ServerVariables("HTTPS").Text(), c.https ? "on" : "off");
  }
}

TEST(RequestBuilder, QueryFormAndCookiesComeFromTheRawBytes) {
  httplib::Request http = HttpRequest("/a.asp?Name=%C0%EE%CB%C4&x=%2525");
  http.set_header("Cookie", "Quelvintorad=Name=%D5%C5%C8%FD&Id=3");
  const auto request = BuildRequest(http, "Remark=%B1%B8%D7%A2", {});
  EXPECT_EQ(request->QueryString("name").Text(), "李四");
  EXPECT_EQ(request->QueryString("x").Text(), "%25");  // decoded once only
  EXPECT_EQ(request->Form("Remark").Text(), "备注");
  EXPECT_EQ(request->Cookies("Quelvintorad", "Name").Text(), "张三");
}

TEST(RequestBuilder, NulAnywhereIsRefused) {
  EXPECT_THROW(BuildRequest(HttpRequest("/a.asp?x=%00"), "", {}), BadRequest);
  EXPECT_THROW(BuildRequest(HttpRequest("/a.asp"), "x=a%00", {}), BadRequest);
  httplib::Request cookie = HttpRequest("/a.asp");
  cookie.set_header("Cookie", "a=%00");
  EXPECT_THROW(BuildRequest(cookie, "", {}), BadRequest);
  httplib::Request header = HttpRequest("/a.asp");
  header.headers.emplace("Referer", std::string("http://x/\0", 10));
  EXPECT_THROW(BuildRequest(header, "", {}), BadRequest);
}

TEST(RequestBuilder, ServerNameWithoutAHostHeaderIsTheLocalAddress) {
  httplib::Request http = HttpRequest("/a.asp");
  http.headers.erase("Host");
  EXPECT_EQ(BuildRequest(http, "", {})->ServerVariables("SERVER_NAME").Text(), "127.0.0.1");
  http.set_header("Host", "[::1]:8080");
  EXPECT_EQ(BuildRequest(http, "", {})->ServerVariables("SERVER_NAME").Text(), "::1");
}

}  // namespace

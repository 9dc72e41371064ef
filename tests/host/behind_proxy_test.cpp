// Signing in behind a trusted proxy (the test's own loopback address): the try limit and the
// account's last sign-in address count the client as the proxy saw it, whatever the client wrote in
// its own X-Forwarded-For lines; and cookies carry Secure when the proxy says the client spoke HTTPS.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using qv::testing::Browser;
using qv::testing::TestHost;

constexpr const char* kCode = "8642";

class BehindProxy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_.Start(
        "behind-proxy",
        [] {
          database_ = TestHost::OpenDatabase();
          host::UseFixedPictureCode(kCode);
          host::RegisterAllPages();
          host::InstallSignInGate();
        },
        [](host::ServeOptions& options) { options.trusted_proxies = {"127.0.0.1"}; });
  }
  static void TearDownTestSuite() {
    database_.reset();
    host_.Stop();
  }
  static void AddAccount(const std::string& name) {
    qv::testing::Seed(*database_)
        .User({.name = name, .real_name = "Proxied One", .password_digest = qv::testing::kClerkPasswordDigest});
  }
  static std::string LoginIp(const std::string& name) {
    return database_->Query("SELECT [LoginIp] FROM [User] WHERE [Name] = ?", {Variant(name)})->Fields(0).Text();
  }

  static inline TestHost host_;
  static inline std::shared_ptr<ado::Connection> database_;
};

// The X-Forwarded-For lines of one try: what the client wrote, then what the proxy appended.
httplib::Headers Forwarded(const std::vector<std::string>& lines) {
  httplib::Headers headers;
  for (const std::string& line : lines) headers.emplace("X-Forwarded-For", line);
  return headers;
}

httplib::Result TrySignIn(Browser& browser, const std::string& name, const std::string& password,
                          const httplib::Headers& headers) {
  browser.Get("/Modules/Login/GetCode.asp", headers);
  return browser.Post("/Modules/Login/Login.asp?Action=Login",
                      {{"Name", name}, {"PassWord", password}, {"GetCode", kCode}}, headers);
}

bool Blocked(const httplib::Result& answer) {
  return answer && answer->get_header_value("Location").find("Refused=Tries") != std::string::npos;
}

TEST_F(BehindProxy, TheTryLimitCountsTheClientAsTheProxySawIt) {
  // The attacker at 198.51.100.7 varies what it writes itself, in a line of its own or before the
  // proxy's part of one line; the proxy's view stays 198.51.100.7. A victim at 198.51.100.8 whose
  // address the attacker writes is never blocked by it.
  const struct {
    const char* shape;
    std::vector<std::string> (*attacker)(int attempt);
  } cases[] = {
      {"two lines",
       [](int attempt) {
         return std::vector<std::string>{"10.9.9." + std::to_string(attempt), "198.51.100.7"};
       }},
      {"one line",
       [](int attempt) { return std::vector<std::string>{"10.9.9." + std::to_string(attempt) + ", 198.51.100.7"}; }},
      {"the victim's address written",
       [](int) {
         return std::vector<std::string>{"198.51.100.8", "198.51.100.7"};
       }},
  };
  int account = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    const std::string name = "proxied" + std::to_string(++account);
    AddAccount(name);
    Browser attacker(host_);
    for (int attempt = 1; attempt <= 5; ++attempt) {
      EXPECT_FALSE(Blocked(TrySignIn(attacker, name, "wrong", Forwarded(c.attacker(attempt)))));
    }
    // Blocked from the proxy's view of the attacker, the right password too, whatever it writes now.
    EXPECT_TRUE(Blocked(TrySignIn(attacker, name, "abc", Forwarded(c.attacker(6)))));
    EXPECT_TRUE(Blocked(TrySignIn(attacker, name, "abc", Forwarded({"198.51.100.7"}))));
    // The victim signs in, and its address is the one recorded.
    Browser victim(host_);
    auto signed_in = TrySignIn(victim, name, "abc", Forwarded({"198.51.100.8"}));
    ASSERT_TRUE(signed_in);
    EXPECT_EQ(signed_in->get_header_value("Location"), "/");
    EXPECT_EQ(LoginIp(name), "198.51.100.8");
  }
}

TEST_F(BehindProxy, CookiesCarrySecureWhenTheClientSpokeHttpsToTheProxy) {
  AddAccount("secure1");
  const struct {
    const char* proto;  // null: no X-Forwarded-Proto
    bool secure;
  } cases[] = {{"https", true}, {"http", false}, {nullptr, false}};
  for (const auto& c : cases) {
    Browser browser(host_);
    httplib::Headers headers = Forwarded({"198.51.100.9"});
    if (c.proto) headers.emplace("X-Forwarded-Proto", c.proto);
    auto signed_in = TrySignIn(browser, "secure1", "abc", headers);
    ASSERT_TRUE(signed_in);
    int cookies = 0;
    for (const auto& [name, value] : signed_in->headers) {
      if (!EqualsNoCase(name, "Set-Cookie")) continue;
      ++cookies;
      EXPECT_EQ(value.find("; Secure") != std::string::npos, c.secure) << value;
    }
    EXPECT_EQ(cookies, 2) << "the session's and the sign-in's";
  }
}

}  // namespace

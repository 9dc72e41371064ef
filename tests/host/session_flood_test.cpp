// Sessions under a flood of requests without cookies: a request whose page stores nothing in the
// session leaves no session behind and gets no session cookie, while the picture code and the
// sign-in keep theirs.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/page_pipeline.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using qv::testing::Browser;
using qv::testing::TestHost;

constexpr const char* kCode = "2468";

class SessionFlood : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_.StartBehindSignIn("sessions", kCode, [] { qv::testing::AddClerk(*TestHost::OpenDatabase()); });
  }
  static void TearDownTestSuite() { host_.Stop(); }

  static inline TestHost host_;
};

bool SetsSessionCookie(const httplib::Result& answer) {
  for (const auto& [name, value] : answer->headers) {
    if (EqualsNoCase(name, "Set-Cookie") && value.rfind(std::string(host::kSessionCookie) + "=", 0) == 0) return true;
  }
  return false;
}

TEST_F(SessionFlood, CookielessRequestsLeaveNoSession) {
  const size_t before = host_.LiveSessions();
  // The sign-in form, the main page and a list page (both refused for want of a sign-in), and a
  // sign-in post without a picture code: 20,000 requests from 4 clients.
  const std::vector<std::string> targets = {"/Modules/Login/Login.asp", "/", "/Seller.asp",
                                            "/Modules/Login/Login.asp?Action=Logout"};
  std::atomic<int> failed = 0;
  std::atomic<int> with_cookie = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client = host_.Client();
      for (int i = 0; i < 5000; ++i) {
        auto answer = i % 5 == 4 ? client.Post("/Modules/Login/Login.asp?Action=Login", "Name=admin&PassWord=x",
                                               "application/x-www-form-urlencoded")
                                 : client.Get(targets[(i + c) % targets.size()]);
        if (!answer) {
          ++failed;
        } else if (SetsSessionCookie(answer)) {
          ++with_cookie;
        }
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(with_cookie, 0);
  EXPECT_EQ(host_.LiveSessions(), before);

  // The picture code needs its session, and the sign-in keeps one in its place.
  Browser browser(host_);
  auto picture = browser.Get("/Modules/Login/GetCode.asp");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(SetsSessionCookie(picture));
  EXPECT_EQ(host_.LiveSessions(), before + 1);
  auto signed_in = browser.SignIn("clerk", "abc", kCode);
  ASSERT_TRUE(signed_in);
  EXPECT_EQ(signed_in->status, 302);
  EXPECT_EQ(host_.LiveSessions(), before + 1);
  auto list = browser.Get("/Seller.asp");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_FALSE(SetsSessionCookie(list));
}

}  // namespace

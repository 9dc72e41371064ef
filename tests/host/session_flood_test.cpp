// Sessions under a flood of requests without cookies: a request whose page stores nothing in the
// session leaves no session behind and gets no session cookie, while the picture code and the
// sign-in keep theirs; and a flood of picture codes, kept apart and bounded per address, ends no
// sign-in that is under way or established.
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

TEST_F(SessionFlood, AFloodOfPictureCodesEndsNoSignInUnderWayOrEstablished) {
  Browser started(host_), signed_in(host_);
  ASSERT_EQ(signed_in.SignIn("clerk", "abc", kCode)->status, 302);
  ASSERT_TRUE(started.Get("/Modules/Login/GetCode.asp"));
  const std::string started_session = started.cookies.at(host::kSessionCookie);
  const std::string signed_in_session = signed_in.cookies.at(host::kSessionCookie);
  const size_t before = host_.LiveSessions();

  // 2,000 pictures without cookies from 4 clients at the same address.
  std::atomic<int> answered = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    clients.emplace_back([&] {
      httplib::Client client = host_.Client();
      for (int i = 0; i < 500; ++i) answered += client.Get("/Modules/Login/GetCode.asp") ? 1 : 0;
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(answered, 2000);
  // The address's share of picture-code sessions is all that the flood holds.
  EXPECT_LE(host_.LiveSessions(), before + SessionStore::BriefLimits().max_per_owner);

  // The sign-in under way ends as it began, and the signed-in clerk keeps its session.
  auto finished = started.Post("/Modules/Login/Login.asp?Action=Login",
                               {{"Name", "clerk"}, {"PassWord", "abc"}, {"GetCode", kCode}});
  ASSERT_TRUE(finished);
  EXPECT_EQ(finished->get_header_value("Location"), "/");
  EXPECT_NE(started.cookies.at(host::kSessionCookie), started_session);  // a new one at sign-in
  auto list = signed_in.Get("/Seller.asp");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_FALSE(SetsSessionCookie(list));
  EXPECT_EQ(signed_in.cookies.at(host::kSessionCookie), signed_in_session);
}

}  // namespace

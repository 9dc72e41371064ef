// The host's request pipeline over HTTP, served in this process so that the tests can register pages
// of their own: request values decoded from code page 936, the stop and other errors, the application
// lock, sessions, the sign-in gate and the same-site check of data-changing GETs.
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "frame/database.h"
#include "frame/global.h"
#include "host/access_gate.h"
#include "host/http_host.h"
#include "host/page_registry.h"
#include "host/startup.h"
#include "platform/errors.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "tests/host/test_host.h"

namespace {

namespace fs = std::filesystem;
using namespace qv;
using namespace qv::host;

// Writes what the page received, one "name=value" piece per line; a query value "keep" is stored in
// the session.
void EchoPage(Request& request, Response& response) {
  if (!request.QueryString("keep").IsBlank()) CurrentSession().Set("kept", request.QueryString("keep"));
  const bool connected = CurrentApplication().Get(kConnectionKey).IsObject();
  response.Write("q=" + request.QueryString("q").Text() + "\n");
  response.Write("f=" + request.Form("f").Text() + "\n");
  response.Write("session=" + CurrentSession().SessionID() + "\n");
  response.Write(std::string("connection=") + (connected ? "yes" : "no") + "\n");
  response.Write("xff=" + request.ServerVariables("HTTP_X_FORWARDED_FOR").Text() + "\n");
}

// Takes the application lock, then ends by the stop or by an error as the query asks.
void LockingPage(Request& request, Response& response) {
  CurrentApplication().Lock();
  response.Write("partial");
  if (request.QueryString("how").Text() == "stop") StopRequest();
  throw PlatformError(ErrorCode::Overflow, "Select * From [User] Where [Name] = 'secret'");
}

class InProcessHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_.Start(
        "host-inproc",
        [] {
          RegisterPage("HostEcho.asp", kSignedInPage,
                       {EchoPage, {{"Del", EchoPage, kWrites}, {"ChangeState", EchoPage, kWrites}}});
          RegisterPage("HostLock.asp", LockingPage, kSignedInPage);
          RegisterPage("HostAdmin.asp", [](Request&, Response& r) { r.Write("admin page"); }, kAdministratorPage);
          SetAccessGate([](const PageAccess& access, Request&, Response& response) {
            if (!access.administrator_required) return true;
            response.Redirect("Login.asp");
            return false;
          });
        },
        [](ServeOptions& options) { options.trusted_proxies = {"127.0.0.1"}; });
  }
  static void TearDownTestSuite() { host_.Stop(); }
  static httplib::Client Client() { return host_.Client(); }

  static inline qv::testing::TestHost host_;
};

TEST_F(InProcessHost, QueryAndFormValuesArriveDecodedFromCodePage936) {
  // 你好 and 中文 in code page 936 percent-escapes; "+" is a blank.
  auto result = Client().Post("/HostEcho.asp?q=%C4%E3%BA%C3+x", "f=%D6%D0%CE%C4", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  const std::string page = Cp936ToUtf8(result->body);
  EXPECT_NE(page.find("q=你好 x\n"), std::string::npos) << page;
  EXPECT_NE(page.find("f=中文\n"), std::string::npos) << page;
  EXPECT_NE(page.find("connection=yes\n"), std::string::npos) << page;
}

TEST_F(InProcessHost, LongFormsArriveWhole) {
  // Past cpp-httplib's own 8 KiB limit for parsed forms: the host reads the body itself.
  const std::string value(20000, 'x');
  auto result = Client().Post("/HostEcho.asp", "f=" + value, "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_NE(result->body.find("f=" + value + "\n"), std::string::npos);
}

TEST_F(InProcessHost, FormFieldsOfOtherBodyTypesAreIgnored) {
  auto result = Client().Post("/HostEcho.asp", "f=x", "text/plain");
  ASSERT_TRUE(result);
  EXPECT_NE(result->body.find("f=\n"), std::string::npos) << result->body;
}

TEST_F(InProcessHost, ForwardedForComesThroughFromATrustedProxy) {
  auto result = Client().Get("/HostEcho.asp", {{"X-Forwarded-For", "203.0.113.9"}});
  ASSERT_TRUE(result);
  EXPECT_NE(result->body.find("xff=203.0.113.9\n"), std::string::npos) << result->body;
}

TEST_F(InProcessHost, NulInAValueIsABadRequest) {
  auto query = Client().Get("/HostEcho.asp?q=a%00b");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->status, 400);
  auto form = Client().Post("/HostEcho.asp", "f=a%00b", "application/x-www-form-urlencoded");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 400);
}

TEST_F(InProcessHost, SessionCookieIsIssuedOnceAndFindsTheSameSession) {
  // A page that stores nothing in its new session keeps none and sends no cookie.
  auto nothing_stored = Client().Get("/HostEcho.asp");
  ASSERT_TRUE(nothing_stored);
  EXPECT_FALSE(nothing_stored->has_header("Set-Cookie"));

  auto first = Client().Get("/HostEcho.asp?keep=1");
  ASSERT_TRUE(first);
  const std::string cookie = first->get_header_value("Set-Cookie");
  ASSERT_EQ(cookie.rfind("QSESSIONID=", 0), 0u) << cookie;
  const std::string id = cookie.substr(11, cookie.find(';') - 11);
  EXPECT_GE(id.size(), 22u);  // at least 128 bits
  EXPECT_NE(cookie.find("; Path=/; HttpOnly; SameSite=Strict"), std::string::npos);

  auto again = Client().Get("/HostEcho.asp", {{"Cookie", "QSESSIONID=" + id}});
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->has_header("Set-Cookie"));
  const auto session_line = [](const std::string& body) {
    const size_t at = body.find("session=");
    return body.substr(at, body.find('\n', at) - at);
  };
  EXPECT_EQ(session_line(again->body), session_line(first->body));

  auto unknown = Client().Get("/HostEcho.asp?keep=1", {{"Cookie", "QSESSIONID=00000000000000000000000000000000"}});
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->has_header("Set-Cookie"));
}

TEST_F(InProcessHost, TheStopSendsWhatWasWrittenAndErrorsGiveTheSystemErrorPage) {
  auto stopped = Client().Get("/HostLock.asp?how=stop");
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->status, 200);
  EXPECT_EQ(stopped->body, "partial");

  ::testing::internal::CaptureStderr();
  auto failed = Client().Get("/HostLock.asp?how=fail");
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(failed);
  // The log names the page and the error's class and code, never the statement's values.
  EXPECT_NE(log.find("HostLock.asp: qv::PlatformError code 6"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
  EXPECT_EQ(failed->status, 500);
  EXPECT_EQ(failed->get_header_value("Content-Type"), "text/html; charset=gb2312");
  const std::string page = Cp936ToUtf8(failed->body);
  EXPECT_NE(page.find("系统错误，请稍后再试。"), std::string::npos) << page;
  EXPECT_EQ(page.find("partial"), std::string::npos);
}

TEST_F(InProcessHost, ApplicationLockIsReleasedHoweverThePageEnded) {
  // Every request takes the lock on whatever worker thread serves it; one that was left locked
  // would make a later request on another worker wait until the client gives up.
  for (int i = 0; i < 8; ++i) {
    auto result = Client().Get(i % 2 ? "/HostLock.asp?how=stop" : "/HostLock.asp?how=fail");
    ASSERT_TRUE(result) << "request " << i << " timed out";
  }
}

TEST_F(InProcessHost, TheSignInGateAnswersForPagesItRefuses) {
  auto result = Client().Get("/HostAdmin.asp");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 302);
  EXPECT_EQ(result->get_header_value("Location"), "Login.asp");
  EXPECT_EQ(result->body.find("admin page"), std::string::npos);
}

TEST_F(InProcessHost, DataChangingGetsFromAnotherSiteAreRefused) {
  const httplib::Headers foreign = {{"Referer", "http://evil.example/x.asp"}};
  const struct {
    const char* target;
    int status;
  } cases[] = {
      {"/HostEcho.asp?Action=Del&Id=1", 403},
      {"/HostEcho.asp?action=changestate&Id=1", 403},
      {"/HostEcho.asp?Action=Modifi&Id=1", 200},
      {"/HostEcho.asp", 200},
  };
  for (const auto& c : cases) {
    auto result = Client().Get(c.target, foreign);
    ASSERT_TRUE(result) << c.target;
    EXPECT_EQ(result->status, c.status) << c.target;
  }
  auto same_site = Client().Get("/HostEcho.asp?Action=Del&Id=1",
                                {{"Referer", "http://127.0.0.1:" + std::to_string(host_.port) + "/HostEcho.asp"}});
  ASSERT_TRUE(same_site);
  EXPECT_EQ(same_site->status, 200);
}

}  // namespace

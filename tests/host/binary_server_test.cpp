// The real quelvintorad binary over HTTP: one server process for the suite, started with a free port
// and a temporary data folder; plus its refusal of bad command lines.
#include <signal.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/text.h"
#include "tests/host/server_process.h"

namespace {

namespace fs = std::filesystem;

// Starts the server executable once, signs in as the administrator it announces, and checks its
// answers to real HTTP requests by status, headers and page text. SetUpTestSuite reads the port
// from the server's output first and the password line second; SignIn then turns that password
// into the cookies that Client() attaches. Process, port, data folder and cookies are static, so
// the fixture's tests share one server and must leave it usable for each other. The command line
// test stands outside the fixture and starts a process of its own for each case.
class BinaryServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = fs::temp_directory_path() / ("qv-host-test-" + std::to_string(std::random_device()()));
    // Port 0 lets the system pick a free port, so the real one has to be read back below. The
    // fixed picture code must stay the same as the GetCode value that SignIn posts.
    server_ = std::make_unique<qv::testing::ServerProcess>(
        std::vector<std::string>{"serve", "--listen", "127.0.0.1:0", "--data", data_.string(), "--fixed-picture-code", "1234"});
    port_ = server_->ListeningPort();
    ASSERT_GT(port_, 0);
    const std::string password_line = server_->ReadLine();
    const std::string password_prefix = "admin password: ";
    // rfind with position 0 can match only at the start, so this is a "starts with" check; the
    // prefix's 16 characters are then cut off and the rest of the line is the password.
    ASSERT_EQ(password_line.rfind(password_prefix, 0), 0u) << "second line: " << password_line;
    SignIn(password_line.substr(password_prefix.size()));
  }

  // Signs in as the first administrator; Client() then sends the sign-in's cookies.
  static void SignIn(const std::string& password) {
    httplib::Client client("127.0.0.1", port_);
    // The picture has to be fetched before the post: its page stores the code in a new session,
    // and the post must carry that session's cookie for its GetCode to count.
    auto picture = client.Get("/Modules/Login/GetCode.asp");
    ASSERT_TRUE(picture);
    const std::string session = picture->get_header_value("Set-Cookie");
    // The Sec-Fetch-Site header is needed because a post without any proof of its origin is
    // answered 403, as PostsFromAnotherSiteAreRefused shows.
    auto signed_in =
        client.Post("/Modules/Login/Login.asp?Action=Login",
                    {{"Cookie", session.substr(0, session.find(';'))}, {"Sec-Fetch-Site", "same-origin"}},
                    "Name=admin&PassWord=" + password + "&GetCode=1234", "application/x-www-form-urlencoded");
    ASSERT_TRUE(signed_in);
    ASSERT_EQ(signed_in->status, 302);
    for (const auto& [name, value] : signed_in->headers) {
      // Keeps just the name=value part of each cookie and joins the parts into one Cookie header:
      // "A=1; Path=/" and "B=2; HttpOnly" become "A=1; B=2".
      if (name == "Set-Cookie") cookies_ += (cookies_.empty() ? "" : "; ") + value.substr(0, value.find(';'));
    }
  }

  static void TearDownTestSuite() {
    // The pointer is still null if the setup failed before creating the process. The server is
    // ended before its data folder is removed, and the error_code overload keeps a failed removal
    // from throwing.
    if (server_) server_->Kill(SIGTERM);
    server_.reset();
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }

  // Each call builds a new client, so no connection is shared between requests. Unencoded paths
  // matter to StaticPathsCannotLeaveTheWebRoot, whose %2e, %5c and %00 must reach the server
  // unchanged.
  static httplib::Client Client() {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10);
    client.set_url_encode(false);  // the paths are sent exactly as written
    client.set_default_headers({{"Cookie", cookies_}});
    return client;
  }

  // The pages arrive in code page 936 while the expected strings here are UTF-8. The result is
  // dereferenced unchecked, so assert that an answer came before calling this.
  static std::string Text(const httplib::Result& result) { return qv::Cp936ToUtf8(result->body); }

  static inline std::unique_ptr<qv::testing::ServerProcess> server_;
  static inline int port_ = 0;
  static inline fs::path data_;
  static inline std::string cookies_;  // of the signed-in administrator
};

TEST_F(BinaryServer, SysInfoIsAGb2312PageWithTheNoticeAndTheServerFacts) {
  auto result = Client().Get("/SysInfo.asp");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=gb2312");
  EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
  const std::string page = Text(result);
  // Matching at position 0 also proves that nothing precedes the opening tag and that the lines
  // end in CRLF.
  EXPECT_EQ(page.rfind("<html>\r\n<head>\r\n<title>青岚禾泰德售后管理系统 -- 系统提示</title>", 0), 0u) << page;
  EXPECT_NE(page.find("<link type=\"text/css\" rel=\"stylesheet\" href=\"/Css/style.css\" />"), std::string::npos);
  EXPECT_NE(page.find("<script language=\"javascript\" src=\"/Script/Comman.Js\"></script>"), std::string::npos);
  EXPECT_NE(page.find("系 统 提 示"), std::string::npos);
  EXPECT_NE(page.find("&nbsp;&nbsp;系统运行正常</td>"), std::string::npos);
  EXPECT_NE(page.find("&nbsp;&nbsp;Quelvintorad</td>"), std::string::npos);  // the server software
  EXPECT_NE(page.find("&nbsp;&nbsp;127.0.0.1:" + std::to_string(port_) + "</td>"), std::string::npos);
  // The first request whose page stores a value (the picture code) gets its session cookie.
  auto first = httplib::Client("127.0.0.1", port_).Get("/Modules/Login/GetCode.asp");
  // The plain client sends no cookies, unlike Client(), so there is no session to reuse and the
  // server has to issue one.
  ASSERT_TRUE(first);
  EXPECT_NE(first->get_header_value("Set-Cookie").find("; Path=/; HttpOnly; SameSite=Strict"), std::string::npos);
}

TEST_F(BinaryServer, MainPageIsAShellOfTheAreasBesideAFrame) {
  auto result = Client().Get("/");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  const std::string page = Text(result);
  EXPECT_NE(page.find("<title>青岚禾泰德售后管理系统</title>"), std::string::npos);
  // The pages open in the frame beside the menu; the sign-out leaves the frame.
  EXPECT_NE(page.find("<iframe class=\"shell_page\" name=\"Page\" id=\"Page\" src=\"JobOrder.asp\"></iframe>"),
            std::string::npos);
  EXPECT_NE(page.find("<a href=\"SysInfo.asp\" target=\"Page\">系统信息</a>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"/Modules/SysInfo/User.asp?Action=Add\" target=\"Page\">添加用户</a>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"Login.asp?Action=Logout\" target=\"_top\">退出登录</a>"), std::string::npos);
}

TEST_F(BinaryServer, RoutesIgnoreTheCaseOfPagesAndStaticPaths) {
  const struct {
    const char* path;
    const char* content_type;
  } cases[] = {
      {"/Modules/SysInfo/sysinfo.ASP", "text/html; charset=gb2312"},
      {"/DEFAULT.asp", "text/html; charset=gb2312"},
      {"/css/STYLE.css", "text/css"},
      {"/SCRIPT/comman.js", "application/javascript; charset=gb2312"},
      {"/favicon.ico", "image/x-icon"},
  };
  for (const auto& c : cases) {
    auto result = Client().Get(c.path);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, 200) << c.path;
    EXPECT_EQ(result->get_header_value("Content-Type"), c.content_type) << c.path;
  }
  // A right status and type could still come with the wrong content, so one rule of the style
  // sheet is looked for as well.
  EXPECT_NE(Client().Get("/css/style.css")->body.find("table.border"), std::string::npos);
}

TEST_F(BinaryServer, StaticPathsCannotLeaveTheWebRoot) {
  // Four spellings of a bad path: plain dots, percent-encoded dots, encoded backslashes and an
  // embedded NUL byte. Each must be refused as malformed with 400, not merely reported as not
  // found.
  for (const char* path : {"/Css/../../CMakeLists.txt", "/Css/%2e%2e/%2e%2e/CMakeLists.txt",
                           "/Script/..%5c..%5cCMakeLists.txt", "/Images/%00x.png"}) {
    auto result = Client().Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 400) << path;
    EXPECT_EQ(result->body.find("cmake_minimum_required"), std::string::npos) << path;
  }
}

TEST_F(BinaryServer, UnknownPagesAndFilesAreNotFound) {
  // Besides a missing page and a missing file, this covers folders with and without the trailing
  // slash: neither form gives a listing.
  for (const char* path : {"/NoSuchPage.asp", "/Css/none.css", "/Modules/", "/Css"}) {
    auto result = Client().Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=gb2312") << path;
  }
}

TEST_F(BinaryServer, PostsFromAnotherSiteAreRefused) {
  const std::string self = "http://127.0.0.1:" + std::to_string(port_);
  const struct {
    const char* header;
    std::string value;
    int status;
  } cases[] = {
      {"Origin", "http://evil.example", 403},
      {"Origin", "http://127.0.0.1:1", 403},
      {"Origin", "null", 403},
      {"Referer", "http://evil.example/SysInfo.asp", 403},
      {"Sec-Fetch-Site", "same-site", 403},
      {"Sec-Fetch-Site", "cross-site", 403},
      {"Origin", self, 200},
      {"Referer", self + "/Default.asp", 200},
      {"Sec-Fetch-Site", "same-origin", 200},
  };
  // Each case sends a single origin header, so each header is judged on its own. Client() is
  // signed in, so a 403 comes from the origin check and not from a missing sign-in.
  for (const auto& c : cases) {
    auto result = Client().Post("/SysInfo.asp", {{c.header, c.value}}, "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(result) << c.header << ": " << c.value;
    EXPECT_EQ(result->status, c.status) << c.header << ": " << c.value;
  }
  // Without any proof of where it came from, a post is refused as well.
  auto bare = Client().Post("/SysInfo.asp", "a=1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 403);
}

TEST(BinaryCommandLine, BadCommandLinesExitWithUsageError) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"run"},
      {"serve", "--bogus"},
      {"serve", "--listen", "127.0.0.1"},
  };
  // Exit code 2 marks a usage error, apart from the 1 with which a server refuses a data folder it
  // cannot use. The last case fails because its listen address has no port.
  for (const auto& args : cases) {
    qv::testing::ServerProcess process(args);
    EXPECT_EQ(process.ExitCode(), 2) << ::testing::PrintToString(args);
  }
}

}  // namespace

// Host tests' shared pieces: the real host served inside the test process on a free loopback port
// with a temporary data folder, a browser-like client that keeps its cookies, form bodies in code
// page 936 as a GB2312 page posts them, and the fixture of the suites that work signed in.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "host/access_gate.h"
#include "host/admin_password.h"
#include "host/http_host.h"
#include "host/page_pipeline.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "host/startup.h"
#include "platform/ado.h"
#include "platform/text.h"
#include "tests/support/seed.h"

namespace qv::testing {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// An urlencoded body in code page 936.
inline std::string EncodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += "&";
    body.append(name).append("=").append(UrlEncodeCp936(value));
  }
  return body;
}

inline bool Has(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

// The body of an answer as text (the host sends code page 936).
inline std::string Text(const httplib::Result& result) { return result ? Cp936ToUtf8(result->body) : ""; }

// A host serving the registered pages in this process. Start it once per suite (SetUpTestSuite):
// `prepare` runs after the data folder and schema exist and before serving starts (register pages,
// add rows, install a gate); `adjust` may change the serve options.
class TestHost {
 public:
  void Start(const std::string& tag, const std::function<void()>& prepare,
             const std::function<void(host::ServeOptions&)>& adjust = {}) {
    data = std::filesystem::temp_directory_path() / ("qv-" + tag + "-" + std::to_string(std::random_device()()));
    host::PrepareSystem(data.string());
    // Every page open, unless `prepare` installs another gate.
    host::SetAccessGate([](const host::PageAccess&, Request&, Response&) { return true; });
    if (prepare) prepare();
    host::ServeOptions options;
    options.port = 0;
    options.data_folder = data.string();
    options.web_root = QV_SOURCE_DIR "/web";
    if (adjust) adjust(options);
    host_ = std::make_unique<host::HttpHost>(options);
    port = host_->Bind();
    serving_ = std::thread([this] { host_->Serve(); });
  }
  // Serves every page behind the real sign-in gate, every picture code being `picture_code`.
  void StartBehindSignIn(const std::string& tag, const std::string& picture_code,
                         const std::function<void()>& prepare = {}) {
    Start(tag, [&] {
      if (prepare) prepare();
      host::UseFixedPictureCode(picture_code);
      host::RegisterAllPages();
      host::InstallSignInGate();
    });
  }
  // Stops serving, restores the random picture codes, removes the data folder.
  void Stop() {
    host_->Stop();
    serving_.join();
    host_.reset();
    host::UseFixedPictureCode("");
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
  // A connection of the test's own to the host's database.
  static std::shared_ptr<ado::Connection> OpenDatabase() {
    auto connection = std::make_shared<ado::Connection>();
    connection->Open(std::string("Database=") + host::kDatabaseName + ";");
    return connection;
  }
  // The sessions the host keeps in memory.
  size_t LiveSessions() const { return host_->LiveSessions(); }
  // A client that, as Chromium does for a page's own links and forms, says that its requests come
  // from this site ("Sec-Fetch-Site: same-origin"), unless a request gives its own.
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port);
    client.set_default_headers({{"Sec-Fetch-Site", "same-origin"}});
    client.set_read_timeout(5);
    client.set_url_encode(false);
    return client;
  }

  int port = 0;
  std::filesystem::path data;

 private:
  std::unique_ptr<host::HttpHost> host_;
  std::thread serving_;
};

// An account "clerk" (no administrator) whose password is "abc".
inline constexpr const char* kClerkPasswordDigest =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";  // SHA-256 of "abc"
inline void AddClerk(ado::Connection& connection) {
  Seed(connection).User({.name = "clerk", .real_name = "Clerk One", .password_digest = kClerkPasswordDigest});
}

// A client that keeps the cookies it is given, as a browser does.
class Browser {
 public:
  explicit Browser(const TestHost& host) : client_(host.Client()) {}

  httplib::Result Get(const std::string& target, httplib::Headers headers = {}) {
    return Keep(client_.Get(target, WithCookies(std::move(headers))));
  }
  httplib::Result Post(const std::string& target, const FormFields& fields, httplib::Headers headers = {}) {
    return PostBody(target, EncodeForm(fields), std::move(headers));
  }
  httplib::Result PostBody(const std::string& target, const std::string& body, httplib::Headers headers = {},
                           const std::string& content_type = "application/x-www-form-urlencoded") {
    return Keep(client_.Post(target, WithCookies(std::move(headers)), body, content_type));
  }
  // Signs in through the form: the picture first (it keeps the code in the session), then the post.
  httplib::Result SignIn(const std::string& name, const std::string& password, const std::string& code) {
    Get("/Modules/Login/GetCode.asp");
    return Post("/Modules/Login/Login.asp?Action=Login", {{"Name", name}, {"PassWord", password}, {"GetCode", code}});
  }
  std::map<std::string, std::string> cookies;

 private:
  httplib::Headers WithCookies(httplib::Headers headers) const {
    std::string header;
    for (const auto& [name, value] : cookies) header += (header.empty() ? "" : "; ") + name + "=" + value;
    if (!header.empty()) headers.emplace("Cookie", header);
    return headers;
  }
  httplib::Result Keep(httplib::Result result) {
    if (!result) return result;
    for (const auto& [name, value] : result->headers) {
      if (!EqualsNoCase(name, "Set-Cookie")) continue;
      const size_t eq = value.find('=');
      cookies[value.substr(0, eq)] = value.substr(eq + 1, value.find(';') - eq - 1);
    }
    return result;
  }
  httplib::Client client_;
};

// Whom the browser of a signed-in suite signs in as.
enum class SignedInAs { kAdministrator, kClerk };

// The fixture of the suites that work signed in: one host per suite (Suite is the suite itself, so
// each has its own) behind the real sign-in gate with the account, a connection of the test's own to
// its database, and a browser signed in as the account before each test. A suite starts it with
//   static void SetUpTestSuite() { StartSignedIn("tag", SignedInAs::kClerk); }
// where `prepare` may add rows before the first page is served; a suite that clears tables before
// each test does so in its own SetUp and then calls SignedInHost::SetUp().
template <class Suite>
class SignedInHost : public ::testing::Test {
 protected:
  static constexpr const char* kPictureCode = "1357";

  static void StartSignedIn(const std::string& tag, SignedInAs account,
                            const std::function<void(ado::Connection&)>& prepare = {}) {
    host_.StartBehindSignIn(tag, kPictureCode, [&] {
      database_ = TestHost::OpenDatabase();
      if (account == SignedInAs::kAdministrator) {
        name_ = "admin";
        password_ = host::CreateFirstAdministrator(*database_).value();
      } else {
        name_ = "clerk";
        password_ = "abc";
        AddClerk(*database_);
      }
      if (prepare) prepare(*database_);
    });
  }
  static void TearDownTestSuite() {
    database_.reset();
    host_.Stop();
  }
  void SetUp() override {
    auto signed_in = browser_.SignIn(name_, password_, kPictureCode);
    ASSERT_TRUE(signed_in);
    ASSERT_EQ(signed_in->status, 302);
  }

  static inline TestHost host_;
  static inline std::shared_ptr<ado::Connection> database_;
  static inline std::string name_;
  static inline std::string password_;
  Browser browser_{host_};
};

}  // namespace qv::testing

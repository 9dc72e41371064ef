// The real binary on its data folder: one server per folder (a second one exits with its message, and
// a crashed one leaves no lock behind), a database file that cannot be written refused at start, and a
// database file removed under the running server: requests answer the database error text, the log
// says why, no empty database takes its place, and the next start refuses instead of starting anew.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "frame/database.h"
#include "host/http_host.h"
#include "platform/text.h"
#include "tests/host/server_process.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::ServerProcess;
namespace host = qv::host;

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("qv-data-folder-" + std::to_string(std::random_device()()));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }
  std::vector<std::string> Serve() const {
    return {"serve", "--listen", "127.0.0.1:0", "--data", data_.string(), "--fixed-picture-code", "1234"};
  }
  fs::path Database() const { return data_ / "quelvintorad.db"; }

  // A sign-in through the form; the answer's status and body.
  static std::pair<int, std::string> SignIn(int port, const std::string& password) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    auto picture = client.Get("/Modules/Login/GetCode.asp");
    if (!picture) return {0, ""};
    const std::string session = picture->get_header_value("Set-Cookie");
    auto answer = client.Post("/Modules/Login/Login.asp?Action=Login",
                              {{"Cookie", session.substr(0, session.find(';'))}, {"Sec-Fetch-Site", "same-origin"}},
                              "Name=admin&PassWord=" + password + "&GetCode=1234", "application/x-www-form-urlencoded");
    if (!answer) return {0, ""};
    return {answer->status, qv::Cp936ToUtf8(answer->body)};
  }

  fs::path data_;
};

TEST_F(DataFolder, ASecondServerOnTheFolderExitsWithItsMessageAndACrashLeavesNoLock) {
  ServerProcess first(Serve());
  ASSERT_GT(first.ListeningPort(), 0);

  ServerProcess second(Serve());
  EXPECT_EQ(second.ExitCode(), 1);
  EXPECT_NE(second.ErrorsUpTo("--data folder").find("another quelvintorad server is using the data folder " +
                                                     data_.string()),
            std::string::npos)
      << second.ErrorsUpTo("--data folder");
  EXPECT_EQ(second.ReadLine(), "");  // it never listened

  first.Kill(SIGKILL);
  ServerProcess after_crash(Serve());
  EXPECT_GT(after_crash.ListeningPort(), 0);
  // Not a first start: no administrator password follows.
  EXPECT_EQ(after_crash.ReadLine(std::chrono::seconds(1)), "");
}

TEST_F(DataFolder, ADatabaseFileThatCannotBeWrittenIsRefusedAtStart) {
  {
    ServerProcess first(Serve());
    ASSERT_GT(first.ListeningPort(), 0);
    first.Kill(SIGTERM);
  }
  // As the system's administrator every file can be written: the server then runs as "nobody".
  std::optional<uid_t> user;
  if (geteuid() == 0) {
    user = 65534;
    ASSERT_EQ(chown(data_.c_str(), *user, *user), 0);
    for (const fs::directory_entry& file : fs::directory_iterator(data_)) {
      ASSERT_EQ(chown(file.path().c_str(), *user, *user), 0) << file.path();
    }
  }
  fs::permissions(Database(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  ServerProcess refused(Serve(), user);
  EXPECT_EQ(refused.ExitCode(), 1);
  const std::string message = "quelvintorad: the database file " + Database().string() + " cannot be written\n";
  EXPECT_NE(refused.ErrorsUpTo(message).find(message), std::string::npos) << refused.ErrorsUpTo(message);
  EXPECT_EQ(refused.ReadLine(), "");
}

TEST_F(DataFolder, ADatabaseFileRemovedUnderTheServerIsNotCreatedAgain) {
  ServerProcess server(Serve());
  const int port = server.ListeningPort();
  ASSERT_GT(port, 0);
  const std::string password_line = server.ReadLine();
  ASSERT_EQ(password_line.rfind("admin password: ", 0), 0u);
  const std::string password = password_line.substr(16);
  ASSERT_EQ(SignIn(port, password).first, 302);

  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Database().string() + suffix);
  // Handles that the workers hold notice the removal within 100 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (int i = 0; i < host::HttpHost::kWorkerThreads; ++i) {  // so that the workers' own handles answer too
    const auto [status, body] = SignIn(port, password);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, qv::kDatabaseErrorText);
  }
  EXPECT_NE(server.ErrorsUpTo("not created again").find("quelvintorad: database error: opening quelvintorad.db: the file "
                                                        "is missing, and a missing database file is not created again"),
            std::string::npos)
      << server.ErrorsUpTo("not created again");
  EXPECT_FALSE(fs::exists(Database()));
  server.Kill(SIGTERM);

  ServerProcess next(Serve());
  EXPECT_EQ(next.ExitCode(), 1);
  const std::string errors = next.ErrorsUpTo("empty database\n");
  EXPECT_NE(errors.find("quelvintorad: the database file " + Database().string() + " is missing, but the data folder "
                        "held one"),
            std::string::npos)
      << errors;
  EXPECT_EQ(next.ReadLine(), "");  // no new administrator password
  EXPECT_FALSE(fs::exists(Database()));
}

}  // namespace

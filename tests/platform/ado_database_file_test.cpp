// The database file under a connection: once creation is off, a missing file is never created, and a
// handle whose file is removed under it stops answering instead of going on with the removed file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/ado.h"
#include "platform/errors.h"
#include "tests/platform/error_of.h"

namespace qv::ado {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;

class DatabaseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qv-database-file-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
    ConfigureDataFolder(folder_.string(), "main");
  }
  void TearDown() override {
    CreateMissingDatabaseFiles(true);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(DatabaseFile, AMissingFileIsCreatedOnlyWhileCreationIsOn) {
  CreateMissingDatabaseFiles(false);
  Connection refused;
  EXPECT_EQ(ErrorOf([&] { refused.Open("Database=main;"); }), ErrorCode::ConnectionError);
  EXPECT_FALSE(fs::exists(folder_ / "main.db"));

  CreateMissingDatabaseFiles(true);
  Connection created;
  created.Open("Database=main;");
  EXPECT_TRUE(fs::exists(folder_ / "main.db"));
}

TEST_F(DatabaseFile, AHandleWhoseFileIsRemovedFailsAndNoFileTakesItsPlace) {
  Connection connection;
  connection.Open("Database=main;");
  connection.ExecuteScript("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT);");
  connection.Execute("Insert Into T (Name) Values ('kept')");
  CreateMissingDatabaseFiles(false);
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(folder_ / (std::string("main.db") + suffix));

  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the handle looks at its file every 100 ms
  EXPECT_EQ(ErrorOf([&] { connection.Execute("Insert Into T (Name) Values ('lost')"); }), ErrorCode::ConnectionError);
  EXPECT_EQ(ErrorOf([&] { connection.Execute("Select Count(*) From T"); }), ErrorCode::ConnectionError);
  EXPECT_FALSE(fs::exists(folder_ / "main.db"));
}

}  // namespace
}  // namespace qv::ado

// The operator's jobs on the real binary: a backup taken while writers run is sound and holds every
// write acknowledged before it began; a backup copied over the live file ends the server with its log
// line; a damaged database file is refused at start with what to do; SIGTERM answers a request still
// arriving, then exits 0; the folder lock holds whatever files of the folder are removed; bodies
// beyond the bound of buffered bytes are answered 503; and a full disk answers a purchase and a sale
// with the same database error text, logged once a second with a count.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "frame/database.h"
#include "platform/ado.h"
#include "platform/text.h"
#include "tests/host/raw_client.h"
#include "tests/host/server_process.h"
#include "tests/host/test_host.h"
#include "tests/support/seed.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::FormFields;
using qv::testing::ServerProcess;

class Operating : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("qv-operating-" + std::to_string(std::random_device()()));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(data_, ignored);
    fs::remove(Copy(), ignored);
  }
  std::vector<std::string> Serve() const {
    return {"serve", "--listen", "127.0.0.1:0", "--data", data_.string(), "--fixed-picture-code", "1234"};
  }
  fs::path Database() const { return data_ / "quelvintorad.db"; }
  fs::path Copy() const { return data_.string() + "-backup.db"; }

  // Starts a server on the folder; its port, and the administrator's password on a first start.
  struct Started {
    std::unique_ptr<ServerProcess> process;
    int port = 0;
  };
  Started Start(std::optional<rlim_t> file_bytes = std::nullopt) {
    Started started{std::make_unique<ServerProcess>(Serve(), std::nullopt, file_bytes)};
    started.port = started.process->ListeningPort();
    if (password_.empty()) {
      const std::string line = started.process->ReadLine();
      if (line.rfind("admin password: ", 0) == 0) password_ = line.substr(16);
    }
    return started;
  }

  // A signed-in client of the server on `port`: it sends the sign-in's cookies and names this site.
  httplib::Client SignedIn(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(20);
    client.set_default_headers(SignInHeaders(port));
    return client;
  }
  // The headers of a signed-in request: a sign-in's cookies and this site as the origin.
  httplib::Headers SignInHeaders(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(20);
    auto picture = client.Get("/Modules/Login/GetCode.asp");
    EXPECT_TRUE(picture);
    std::string cookies = picture->get_header_value("Set-Cookie");
    cookies = cookies.substr(0, cookies.find(';'));
    auto signed_in =
        client.Post("/Modules/Login/Login.asp?Action=Login", {{"Cookie", cookies}, {"Sec-Fetch-Site", "same-origin"}},
                    "Name=admin&PassWord=" + password_ + "&GetCode=1234", "application/x-www-form-urlencoded");
    EXPECT_TRUE(signed_in && signed_in->status == 302);
    cookies.clear();
    for (const auto& [name, value] : signed_in->headers) {
      if (name == "Set-Cookie") cookies += (cookies.empty() ? "" : "; ") + value.substr(0, value.find(';'));
    }
    return {{"Cookie", cookies}, {"Origin", "http://127.0.0.1:" + std::to_string(port)}};
  }
  static std::string Post(httplib::Client& client, const std::string& target, const FormFields& fields) {
    auto answer = client.Post(target, qv::testing::EncodeForm(fields), "application/x-www-form-urlencoded");
    return answer && answer->status == 200 ? qv::Cp936ToUtf8(answer->body)
                                           : "status " + std::to_string(answer ? answer->status : 0);
  }

  // Stops the server with SIGTERM, as an operator does, and expects a clean exit.
  static void Stop(Started& started) {
    started.process->Signal(SIGTERM);
    EXPECT_EQ(started.process->ExitCode(), 0);
  }

  fs::path data_;
  std::string password_;
};

// Runs one statement on a database file straight through SQLite and returns its first column's rows.
std::vector<std::string> Rows(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "");
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

TEST_F(Operating, ABackupTakenWhileWritersRunIsSoundAndHoldsEveryWriteAcknowledgedBeforeIt) {
  Started server = Start();
  ASSERT_GT(server.port, 0);
  std::mutex mutex;
  std::set<std::string> acknowledged;
  std::atomic<bool> writing = true;
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&, w] {
      httplib::Client client = SignedIn(server.port);
      for (int i = 0; writing; ++i) {
        const std::string name = "销售" + std::to_string(w) + "号" + std::to_string(i);
        if (Post(client, "/Seller.asp?Action=SaveAdd", {{"Name", name}, {"Tel", "1"}, {"Remark", ""}})
                .find("添加成功!") == std::string::npos) {
          continue;
        }
        std::lock_guard lock(mutex);
        acknowledged.insert(name);
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  std::set<std::string> before;
  {
    std::lock_guard lock(mutex);
    before = acknowledged;
  }
  ServerProcess backup({"backup", Copy().string(), "--data", data_.string()});
  EXPECT_EQ(backup.ExitCode(), 0) << backup.ErrorsUpTo("\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the writers go on meanwhile
  writing = false;
  for (std::thread& writer : writers) writer.join();
  ASSERT_GT(before.size(), 20u);
  EXPECT_GT(acknowledged.size(), before.size());

  EXPECT_EQ(Rows(Copy(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  const std::vector<std::string> names = Rows(Copy(), "SELECT [Name] FROM [Seller]");
  const std::set<std::string> copied(names.begin(), names.end());
  for (const std::string& name : before)
    EXPECT_TRUE(copied.count(name)) << name << " was acknowledged before the backup";
  // One file, no journal beside it.
  EXPECT_FALSE(fs::exists(Copy().string() + "-wal"));
  EXPECT_EQ(Rows(Copy(), "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
  Stop(server);
}

TEST_F(Operating, ABackupCopiedOverTheLiveFileEndsTheServerWithItsLogLine) {
  Started server = Start();
  ASSERT_GT(server.port, 0);
  httplib::Client client = SignedIn(server.port);
  ServerProcess backup({"backup", Copy().string(), "--data", data_.string()});
  ASSERT_EQ(backup.ExitCode(), 0);
  EXPECT_NE(
      Post(client, "/Seller.asp?Action=SaveAdd", {{"Name", "王销售"}, {"Tel", "1"}, {"Remark", ""}}).find("添加成功!"),
      std::string::npos);
  fs::copy_file(Copy(), Database(), fs::copy_options::overwrite_existing);  // as `cp`: the same file, rewritten
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the handles look at their file every 100 ms
  client.Get("/Seller.asp");
  EXPECT_EQ(server.process->ExitCode(), 1);
  const std::string line = "quelvintorad: the database file " + Database().string() +
                           " was replaced or overwritten under the running server; the server stops. Its journal, "
                           "which belongs to the file it had open";
  EXPECT_NE(server.process->ErrorsUpTo(line).find(line), std::string::npos) << server.process->ErrorsUpTo(line);
  // The journal of the file it had open is set aside: the next start serves the backup as it was.
  EXPECT_TRUE(fs::exists(Database().string() + "-wal.replaced"));
  Started next = Start();
  ASSERT_GT(next.port, 0);
  httplib::Client after = SignedIn(next.port);
  auto list = after.Get("/Seller.asp");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_EQ(qv::Cp936ToUtf8(list->body).find("王销售"), std::string::npos);  // added after the backup
  Stop(next);
}

TEST_F(Operating, BodiesBeyondTheBoundOfBufferedBytesAreAnswered503AndClosed) {
  Started server = Start();
  ASSERT_GT(server.port, 0);
  // Twenty unfinished bodies of almost a megabyte from one address: more than its share of the bound.
  const std::string header =
      "POST /Modules/Login/Login.asp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 1000000\r\n\r\n";
  std::vector<int> sockets;
  for (int i = 0; i < 20; ++i) {
    const int fd = qv::testing::ConnectLoopback(server.port);
    ASSERT_GE(fd, 0);
    const timeval limit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (qv::testing::SendAll(fd, header)) qv::testing::SendAll(fd, std::string(990000, 'a'));
    sockets.push_back(fd);
  }
  int refused = 0;
  for (const int fd : sockets) {
    bool closed = false;
    const std::string answer = qv::testing::Receive(fd, 50, &closed);
    if (answer.rfind("HTTP/1.1 503 Service Unavailable\r\n", 0) == 0) {
      ++refused;
      EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos);
      EXPECT_TRUE(closed);
    }
    close(fd);
  }
  EXPECT_GE(refused, 2);
  EXPECT_LE(refused, 16);  // the others fitted and were waiting for the rest of their body
  auto page = httplib::Client("127.0.0.1", server.port).Get("/Modules/Login/Login.asp");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  Stop(server);
}

TEST_F(Operating, AJournalRemovedUnderTheServerIsNamedInTheLog) {
  Started server = Start();
  ASSERT_GT(server.port, 0);
  const httplib::Headers signed_in = SignInHeaders(server.port);
  // A few writers before the journal is removed, on a few workers; many after it, so that workers
  // open their handles then and find a new, empty journal where SQLite's index names hundreds of pages.
  const auto write = [&](const std::string& prefix, int writers_count, int each) {
    std::vector<std::thread> writers;
    for (int w = 0; w < writers_count; ++w) {
      writers.emplace_back([&, w] {
        httplib::Client client("127.0.0.1", server.port);
        for (int i = 0; i < each; ++i) {
          client.Post(
              "/Seller.asp?Action=SaveAdd", signed_in,
              qv::testing::EncodeForm({{"Name", prefix + std::to_string(w * each + i)}, {"Tel", "1"}, {"Remark", ""}}),
              "application/x-www-form-urlencoded");
        }
      });
    }
    for (std::thread& writer : writers) writer.join();
  };
  write("甲", 4, 80);
  fs::remove(Database().string() + "-wal");
  write("乙", 32, 2);
  const std::string errors = server.process->ErrorsUpTo("begun anew");
  EXPECT_NE(errors.find(": the journal file quelvintorad.db-wal is shorter than SQLite's index of it: it has vanished "
                        "(removed under the running server) and was begun anew"),
            std::string::npos)
      << errors;
}

TEST_F(Operating, AStartOnADamagedDatabaseFileRefusesAndSaysWhatToDo) {
  {
    Started first = Start();
    ASSERT_GT(first.port, 0);
    Stop(first);
  }
  // The Seller table's page gets 16 bytes of garbage over its header.
  const int page = std::stoi(Rows(Database(), "SELECT [rootpage] FROM sqlite_master WHERE [name] = 'Seller'").at(0));
  const int page_size = std::stoi(Rows(Database(), "PRAGMA page_size").at(0));
  {
    std::fstream file(Database(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(page - 1) * page_size);
    file.write("\xde\xad\xbe\xef\xde\xad\xbe\xef\xde\xad\xbe\xef\xde\xad\xbe\xef", 16);
  }
  ServerProcess refused(Serve());
  EXPECT_EQ(refused.ExitCode(), 1);
  const std::string errors = refused.ErrorsUpTo("start again\n");
  EXPECT_NE(
      errors.find("quelvintorad: the database file " + Database().string() + " is damaged (SQLite's quick check: "),
      std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Restore it from a backup with the server stopped: copy the backup over quelvintorad.db and "
                        "remove quelvintorad.db-wal and quelvintorad.db-shm beside it, then start again"),
            std::string::npos)
      << errors;
  EXPECT_EQ(refused.ReadLine(), "");  // it never listened
}

TEST_F(Operating, SigtermAnswersARequestStillArrivingRefusesNewConnectionsAndExitsZero) {
  Started server = Start();
  ASSERT_GT(server.port, 0);
  const int slow = qv::testing::ConnectLoopback(server.port);
  ASSERT_GE(slow, 0);
  const std::string body = "Name=admin&PassWord=wrong&GetCode=1234";
  ASSERT_TRUE(qv::testing::SendAll(slow,
                                   "POST /Modules/Login/Login.asp?Action=Login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                   "Sec-Fetch-Site: same-origin\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                       std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  server.process->Signal(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LT(qv::testing::ConnectLoopback(server.port), 0);  // no new connections
  ASSERT_TRUE(qv::testing::SendAll(slow, body.substr(10)));
  bool closed = false;
  const std::string answer = qv::testing::Receive(slow, 5000, &closed);
  EXPECT_EQ(answer.rfind("HTTP/1.1 302 Found\r\n", 0), 0u) << answer;  // the sign-in's refusal
  close(slow);
  EXPECT_EQ(server.process->ExitCode(), 0);
}

TEST_F(Operating, TheFolderLockHoldsWhenTheFolderFilesAreRemoved) {
  Started first = Start();
  ASSERT_GT(first.port, 0);
  for (const fs::directory_entry& file : fs::directory_iterator(data_)) fs::remove(file.path());
  ServerProcess second(Serve());
  EXPECT_EQ(second.ExitCode(), 1);
  EXPECT_NE(
      second.ErrorsUpTo("--data folder").find("another quelvintorad server is using the data folder " + data_.string()),
      std::string::npos)
      << second.ErrorsUpTo("--data folder");
}

TEST_F(Operating, AFullDiskAnswersAPurchaseAndASaleWithOneTextAndTheLogCountsEachSecond) {
  {
    Started first = Start();
    ASSERT_GT(first.port, 0);
    Stop(first);
  }
  int32_t stock = 0, seller = 0, provider = 0;
  {
    qv::ado::ConfigureDataFolder(data_.string(), "quelvintorad");
    qv::ado::Connection connection;
    connection.Open("Database=quelvintorad;");
    qv::testing::Seed seed(connection);
    stock = seed.Stock({.coding = "A1", .name = "总库"});
    seller = seed.Seller({.name = "王销售"});
    provider = seed.Provider({.name = "华通"});
    seed.OnHand({.product = "电视机", .stock = stock, .number = 5});
  }
  // No file of the server grows past 32 KiB: its journal fills after the start and the sign-in.
  Started server = Start(32 * 1024);
  ASSERT_GT(server.port, 0);
  httplib::Client client = SignedIn(server.port);
  const auto purchase = [&](int n) {
    return Post(client, "/Purchase.Asp?Action=SaveAdd",
                {{"Coding", "QLT" + std::to_string(20261227000000 + n)},
                 {"Orderdate", "2026-12-27"},
                 {"Provider", std::to_string(provider)},
                 {"Stock", std::to_string(stock)},
                 {"Remark", ""},
                 {"OrderTotal", "1200"},
                 {"Mode", "1"},
                 {"Product_Num", "1"},
                 {"ProductName_1", "电视机"},
                 {"Price_1", "1200"},
                 {"Number_1", "1"},
                 {"Total_1", "1200"},
                 {"Remark_1", ""}});
  };
  int n = 0;
  std::string refused;
  while (n < 20 && (refused = purchase(++n)).find("添加成功!") != std::string::npos) {
  }
  EXPECT_EQ(refused, qv::kDatabaseErrorText);
  // Retrying clients for three seconds; then every small write fails too, so the journal has no room.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int retries = 0;
  while (std::chrono::steady_clock::now() < until) {
    EXPECT_EQ(purchase(++n), qv::kDatabaseErrorText);
    ++retries;
  }
  for (int i = 0;
       i < 20 && Post(client, "/Seller.asp?Action=SaveAdd",
                      {{"Name", "甲" + std::to_string(i)}, {"Tel", "1"}, {"Remark", ""}}) != qv::kDatabaseErrorText;
       ++i) {
  }
  EXPECT_EQ(Post(client, "/Vendition.Asp?Action=SaveAdd",
                 {{"Coding", "QLT20261227999999"},
                  {"Orderdate", "2026-12-27"},
                  {"ClientName", "甲公司"},
                  {"Stock", std::to_string(stock)},
                  {"SellerId", std::to_string(seller)},
                  {"State", "2"},
                  {"Remark", ""},
                  {"ProductName_1", "电视机"},
                  {"Price_1", "1200"},
                  {"Number_1", "1"},
                  {"Total_1", "1200"},
                  {"Remark_1", ""},
                  {"OrderTotal", "1200"},
                  {"Mode", "2"},
                  {"Product_Num", "1"}}),
            qv::kDatabaseErrorText);
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));  // the last second's count comes out
  Stop(server);

  // Each failing step's line: at once, then once a second with its count; never one per request.
  const std::string errors = server.process->ErrorsUpTo("\x01");
  std::map<std::string, std::vector<std::string>> lines_by_cause;
  size_t start = 0;
  for (size_t end = errors.find('\n'); end != std::string::npos; start = end + 1, end = errors.find('\n', start)) {
    const std::string line = errors.substr(start, end - start);
    if (line.rfind("quelvintorad: database error: ", 0) != 0) continue;
    lines_by_cause[line.substr(0, line.find(" ("))].push_back(line);
  }
  ASSERT_FALSE(lines_by_cause.empty()) << errors;
  int counted = 0;
  for (const auto& [cause, lines] : lines_by_cause) {
    EXPECT_LE(lines.size(), 7u) << cause << " for " << retries << " retries:\n" << errors;
    for (const std::string& line : lines) counted += line.find("more times in the last second)") != std::string::npos;
  }
  EXPECT_GE(counted, 2) << errors;
  EXPECT_GT(retries, 20) << errors;
}

}  // namespace

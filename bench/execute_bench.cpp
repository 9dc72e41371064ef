// Measures each DataBase.Execute kind against the same statements run straight on SQLite with their
// prepared statements kept, on a 100,000-row table, and prints the ratio of each pair (component
// time / raw time).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bench/raw_sqlite.h"
#include "classes/class_table.h"
#include "database/schema.h"
#include "frame/database.h"
#include "frame/global.h"
#include "platform/ado.h"
#include "platform/asp.h"

namespace {

using qv::bench::KeptStatement;
using qv::bench::Sqlite;

constexpr int kRows = 100000;

// One request context and one database shared by every benchmark of the run.
struct BenchWorld {
  std::filesystem::path folder;
  std::shared_ptr<qv::ado::Connection> connection;
  std::shared_ptr<qv::ObjectContext> context;
  sqlite3* raw = nullptr;

  BenchWorld() {
    folder = std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    qv::ado::ConfigureDataFolder(folder.string(), "bench");
    qv::RegisterComponentClasses();
    connection = std::make_shared<qv::ado::Connection>();
    connection->Open("Database=bench;");
    connection->ExecuteScript(
        "CREATE TABLE [Bench] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Name] VARCHAR(50), "
        "[Amount] MONEY, [AddTime] DATETIME);");
    connection->BeginTrans();
    for (int i = 1; i <= kRows; ++i) {
      connection->Query("INSERT INTO [Bench] ([Name], [Amount], [AddTime]) VALUES (?, ?, ?)",
                        {qv::Variant("客户" + std::to_string(i)), qv::Variant(i * 0.5),
                         qv::Variant("2026-12-27 10:00:00")});
    }
    connection->CommitTrans();
    context = std::make_shared<qv::ObjectContext>();
    context->application = std::make_shared<qv::Application>();
    context->session = std::make_shared<qv::Session>("1");
    context->server = std::make_shared<qv::Server>();
    context->response = std::make_shared<qv::Response>();
    context->request = std::make_shared<qv::Request>();
    context->application->Set(qv::kConnectionKey, qv::Variant(qv::ObjectRef(connection)));
    qv::SetCurrentObjectContext(context);
    sqlite3_open((folder / "bench.db").c_str(), &raw);
    sqlite3_exec(raw, "PRAGMA mmap_size=4294967296", nullptr, nullptr, nullptr);  // as the component's handles read
  }
  ~BenchWorld() {
    sqlite3_close(raw);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

// A point lookup and a short range, so that what the component adds to SQLite's own work shows.
const std::string kFunSql = "Select [Name] From [Bench] Where [Id] = 50000";
const std::string kArrSql = "Select Top 20 * From [Bench] Where [Id] > 60000 Order By Id Desc";

// The fewest statements that give a page: the count of rows, then the page's rows after the earlier
// pages'.
std::vector<std::string> PageStatements(int page) {
  return {"SELECT count(*) FROM [Bench]",
          "SELECT * FROM [Bench] ORDER BY [Id] DESC LIMIT 20 OFFSET " + std::to_string((page - 1) * 20)};
}

// A DataBase counts its statements in 16 bits, as the component's does (a request runs far fewer than
// 32,767): the benchmark opens a fresh one every 10,000 calls, before the count would overflow.
class FreshDataBase {
 public:
  qv::DataBase& operator*() {
    if (!db_ || ++calls_ > 10000) {
      db_ = std::make_unique<qv::DataBase>();
      db_->Opens();
      calls_ = 1;
    }
    return *db_;
  }

 private:
  std::unique_ptr<qv::DataBase> db_;
  int calls_ = 0;
};

void BM_Execute_Fun(benchmark::State& state) {
  World();
  FreshDataBase db;
  for (auto _ : state) benchmark::DoNotOptimize((*db).Execute(kFunSql, "", qv::StrType_Fun));
}
void BM_Raw_Fun(benchmark::State& state) {
  KeptStatement statement(World().raw, Sqlite(kFunSql));
  for (auto _ : state) statement.Run();
}
void BM_Execute_Arr(benchmark::State& state) {
  World();
  FreshDataBase db;
  for (auto _ : state) benchmark::DoNotOptimize((*db).Execute(kArrSql, "", qv::StrType_Arr));
}
void BM_Raw_Arr(benchmark::State& state) {
  KeptStatement statement(World().raw, Sqlite(kArrSql));
  for (auto _ : state) statement.Run();
}
void BM_Execute_Page(benchmark::State& state) {
  World();
  FreshDataBase db;
  for (auto _ : state) {
    qv::Global().PageSize = 20;
    qv::Global().PageNo = static_cast<int32_t>(state.range(0));
    benchmark::DoNotOptimize((*db).Execute("Bench", "", qv::StrType_Page));
  }
}
void BM_Raw_Page(benchmark::State& state) {
  std::vector<std::unique_ptr<KeptStatement>> statements;
  for (const std::string& s : PageStatements(static_cast<int>(state.range(0)))) {
    statements.push_back(std::make_unique<KeptStatement>(World().raw, s));
  }
  for (auto _ : state) {
    for (auto& statement : statements) statement->Run();
  }
}

BENCHMARK(BM_Execute_Fun);
BENCHMARK(BM_Raw_Fun);
BENCHMARK(BM_Execute_Arr);
BENCHMARK(BM_Raw_Arr);
BENCHMARK(BM_Execute_Page)->Arg(1)->Arg(50);
BENCHMARK(BM_Raw_Page)->Arg(1)->Arg(50);

// Keeps the console output and remembers each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  World();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nratio of DataBase.Execute to raw SQLite (1.0 = the same cost):\n");
  for (const auto& [name, time] : reporter.times) {
    if (name.rfind("BM_Execute_", 0) != 0) continue;
    const std::string raw = "BM_Raw_" + name.substr(std::string("BM_Execute_").size());
    auto found = reporter.times.find(raw);
    if (found != reporter.times.end() && found->second > 0) {
      std::printf("  %-24s %.2fx\n", name.substr(11).c_str(), time / found->second);
    }
  }
  return 0;
}

// Measures a list page end to end (Client.asp, page 50 of 100,000 clients, over HTTP from the real host)
// against the same statements run straight on SQLite plus an HTTP response of the same size from the
// same server, and the page's throughput with 1 and with 8 concurrent clients.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <httplib.h>

#include "bench/raw_sqlite.h"
#include "host/access_gate.h"
#include "host/http_host.h"
#include "host/page_pipeline.h"
#include "host/page_registry.h"
#include "host/pages/pages.h"
#include "host/startup.h"
#include "platform/ado.h"

namespace {

using qv::bench::RunRaw;
using qv::bench::Sqlite;

constexpr int kClients = 100000;
const std::string kPageTarget = "/Client.asp?page=50";

// The real host serving the real pages in this process over a database of 100,000 clients.
struct PageWorld {
  std::filesystem::path folder;
  std::unique_ptr<qv::host::HttpHost> host;
  std::thread serving;
  int port = 0;
  sqlite3* raw = nullptr;
  std::string page_body;  // what the page answers, for the same-size plain response

  PageWorld() {
    folder = std::filesystem::temp_directory_path() / ("qv-page-bench-" + std::to_string(std::random_device{}()));
    qv::host::PrepareSystem(folder.string());
    qv::host::RegisterAllPages();
    // The pages as such are measured, without sign-in: every page open.
    qv::host::SetAccessGate([](const qv::host::PageAccess&, qv::Request&, qv::Response&) { return true; });
    auto connection = std::make_shared<qv::ado::Connection>();
    connection->Open(std::string("Database=") + qv::host::kDatabaseName + ";");
    connection->BeginTrans();
    for (int i = 1; i <= kClients; ++i) {
      connection->Query("INSERT INTO [Client_Main] ([SellerId],[MaintenanceManId],[Name],[Address],[Tel],[Fax],[Mobile]) "
                        "VALUES (0, 0, ?, '宁波市海曙区', ?, '0', '0')",
                        {qv::Variant("客户" + std::to_string(i)), qv::Variant(std::to_string(13900000000LL + i))});
    }
    connection->CommitTrans();
    qv::host::ServeOptions options;
    options.port = 0;
    options.data_folder = folder.string();
    host = std::make_unique<qv::host::HttpHost>(options);
    port = host->Bind();
    serving = std::thread([this] { host->Serve(); });
    page_body = Client().Get(kPageTarget)->body;
    qv::host::RegisterPage("PlainBench.asp", [this](qv::Request&, qv::Response& r) { r.Write(plain_text); },
                           qv::host::kPublicPage);
    plain_text = std::string(page_body.size(), 'x');
    sqlite3_open((folder / (std::string(qv::host::kDatabaseName) + ".db")).c_str(), &raw);
  }
  ~PageWorld() {
    host->Stop();
    serving.join();
    sqlite3_close(raw);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    return client;
  }
  std::string plain_text;
};

PageWorld& World() {
  static PageWorld world;
  return world;
}

void BM_ClientListPage(benchmark::State& state) {
  thread_local httplib::Client client = World().Client();
  for (auto _ : state) {
    auto result = client.Get(kPageTarget);
    if (!result || result->status != 200) state.SkipWithError("page failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// The page's own statements on SQLite, then a plain answer of the page's size from the same server.
void BM_RawSqlPlusPlainResponse(benchmark::State& state) {
  const std::string count = Sqlite("Select Count(ID) From [Client_Main]");
  const std::string page = Sqlite(
      "Select Top 20 * From [Client_Main] Where Id < (Select Min(Id) As TempII From (Select Top 980 [Id] From "
      "[Client_Main] Order By Id Desc) As TempTopn) Order By Id Desc");
  httplib::Client client = World().Client();
  for (auto _ : state) {
    RunRaw(World().raw, count);
    RunRaw(World().raw, page);
    auto result = client.Get("/PlainBench.asp");
    if (!result || result->status != 200) state.SkipWithError("plain page failed");
  }
}

BENCHMARK(BM_ClientListPage)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_RawSqlPlusPlainResponse)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
      rates[run.benchmark_name()] = run.counters.count("items_per_second") ? double(run.counters.at("items_per_second")) : 0;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times, rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  World();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double page = reporter.times["BM_ClientListPage/real_time/threads:1"];
  const double raw = reporter.times["BM_RawSqlPlusPlainResponse/real_time"];
  const double one = reporter.rates["BM_ClientListPage/real_time/threads:1"];
  const double eight = reporter.rates["BM_ClientListPage/real_time/threads:8"];
  if (raw > 0) std::printf("\nlist page / (raw SQL + same-size response): %.2fx\n", page / raw);
  if (one > 0) std::printf("throughput with 8 clients / with 1 client: %.2fx\n", eight / one);
  return 0;
}

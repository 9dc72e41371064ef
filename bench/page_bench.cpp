// Measures the list pages and the statistics page end to end: the real host in this process, signed in,
// over HTTP on loopback, on a seeded database of 100,000 clients and 100,000 job orders (or as many
// orders as --orders=N asks, e.g. 1000000). Each page runs against its limit: the fewest SQL steps that
// give the same page, straight on SQLite with their prepared statements kept, plus a plain answer of the
// page's size from the same server. Prints each page's ratio, and the job order list's throughput with
// 8 concurrent clients against one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "bench/raw_sqlite.h"
#include "bench/seed_data.h"
#include "host/http_host.h"
#include "host/page_pipeline.h"
#include "host/page_registry.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "host/startup.h"
#include "platform/ado.h"
#include "platform/asp.h"
#include "platform/text.h"

namespace {

using qv::bench::SeedSizes;

constexpr const char* kPictureCode = "2468";
constexpr const char* kPlainPage = "PlainBench.asp";
constexpr int kRepetitions = 5;

// One measured page: what the browser asks for, and the statements of its limit.
struct PageCase {
  std::string name;
  std::string target;
  std::string form;  // posted (code page 936, urlencoded) when not empty
  std::vector<std::string> limit_sql;
};

// The page's rows: the ids found on the table alone (skipping the earlier pages), then the columns the
// page shows, names joined only for those rows.
std::string PageOfIds(const std::string& table, const std::string& where, int page) {
  return "SELECT [Id] FROM [" + table + "] o" + (where.empty() ? "" : " WHERE " + where) +
         " ORDER BY [Id] DESC LIMIT 20 OFFSET " + std::to_string((page - 1) * 20);
}
std::string OrderPageSql(const std::string& where, int page) {
  return "SELECT o.[Id], c.[Name], p.[Name], o.[State], o.[Type], o.[Date_Sell], o.[Date_Order], s.[Name], m.[Name] "
         "FROM [Order_Service] o LEFT JOIN [Order_Product] op ON op.[OrderId] = o.[Id] "
         "LEFT JOIN [Product_Product] p ON p.[Id] = op.[ProductId] LEFT JOIN [Client_Main] c ON c.[Id] = o.[ClientId] "
         "LEFT JOIN [Seller] s ON s.[Id] = o.[SellerId] LEFT JOIN [MaintenanceMan] m ON m.[Id] = o.[MaintenanceMan] "
         "WHERE o.[Id] IN (" + PageOfIds("Order_Service", where, page) + ") ORDER BY o.[Id] DESC";
}
std::vector<std::string> OrderLimit(const std::string& where, int page) {
  return {"SELECT count(*) FROM [Order_Service] o" + (where.empty() ? "" : " WHERE " + where), OrderPageSql(where, page)};
}
// A plain table's count and page 50, reading the listed columns.
std::vector<std::string> TableLimit(const std::string& table, const std::string& columns) {
  return {"SELECT count(*) FROM [" + table + "]", "SELECT " + columns + " FROM [" + table + "] t WHERE t.[Id] IN (" +
                                                      PageOfIds(table, "", 50) + ") ORDER BY t.[Id] DESC"};
}
std::string ClientsLike(const std::string& column, const std::string& word) {
  return "o.[ClientId] IN (SELECT [Id] FROM [Client_Main] WHERE [" + column + "] LIKE '%" + word + "%' ESCAPE '\\')";
}
std::string Query(const std::string& key, const std::string& value) {
  return key + "=" + qv::UrlEncodeCp936(value);
}

std::vector<PageCase> PageCases() {
  const std::string day = "2026-06-01";
  const std::string stock_name = "(SELECT k.[Name] FROM [Finance_Stock_Name] k WHERE k.[Id] = t.[StockId])";
  return {
      {"JobOrder all, page 50", "/JobOrder.asp?page=50", "", OrderLimit("", 50)},
      {"JobOrder new, page 2", "/JobOrder.asp?Show=New&page=2", "", OrderLimit("o.[State] = 0", 2)},
      {"JobOrder in service, page 2", "/JobOrder.asp?Show=Service&page=2", "", OrderLimit("o.[State] IN (1,2)", 2)},
      {"JobOrder closed, page 50", "/JobOrder.asp?Show=End&page=50", "", OrderLimit("o.[State] = 3", 50)},
      {"JobOrder by client name", "/JobOrder.asp?" + Query("Name", qv::bench::kRareClientWord), "",
       OrderLimit(ClientsLike("Name", qv::bench::kRareClientWord), 1)},
      {"JobOrder by address", "/JobOrder.asp?" + Query("Address", "海曙区7号路"), "",
       OrderLimit(ClientsLike("Address", "海曙区7号路"), 1)},
      {"JobOrder by phone", "/JobOrder.asp?" + Query("Tel", "87012345"), "", OrderLimit(ClientsLike("Tel", "87012345"), 1)},
      {"JobOrder by day taken", "/JobOrder.asp?AddDate=" + day, "",
       OrderLimit("o.[Date_Order] >= '2026-06-01' AND o.[Date_Order] < '2026-06-02'", 1)},
      {"JobOrder by type, page 50", "/JobOrder.asp?" + Query("OrderType", "维修") + "&page=50", "",
       OrderLimit("o.[Type] = 2", 50)},
      {"Client, page 50", "/Client.asp?page=50", "", TableLimit("Client_Main", "*")},
      {"Client by name", "/Client.asp?" + Query("Name", qv::bench::kRareClientWord), "",
       {"SELECT count(*) FROM [Client_Main] WHERE [Name] LIKE '%王%' ESCAPE '\\'",
        "SELECT * FROM [Client_Main] WHERE [Name] LIKE '%王%' ESCAPE '\\' ORDER BY [Id] DESC LIMIT 20"}},
      {"Seller, page 50", "/Seller.asp?page=50", "", TableLimit("Seller", "*")},
      {"MaintenanceMan, page 50", "/MaintenanceMan.asp?page=50", "", TableLimit("MaintenanceMan", "*")},
      {"Provider, page 50", "/Provider.asp?page=50", "", TableLimit("Provider_Main", "*")},
      {"Product, page 50", "/Product.asp?page=50", "", TableLimit("Product_Product", "*")},
      {"ProductSort, page 50", "/ProductSort.asp?page=50", "", TableLimit("Product_Sort", "*")},
      {"MaintainCode, page 50", "/MaintainCode.asp?page=50", "", TableLimit("MaintainCode", "*")},
      {"FailCode, page 50", "/FailCode.asp?page=50", "", TableLimit("FailCode", "*")},
      {"Purchase, page 50", "/Purchase.Asp?page=50", "",
       TableLimit("Finance_Purchase_Order",
                  "t.[Id], t.[Coding], (SELECT k.[Name] FROM [Finance_Stock_Name] k WHERE k.[Id] = t.[StockId]), "
                  "(SELECT p.[Name] FROM [Provider_Main] p WHERE p.[Id] = t.[ProviderId]), t.[Total], t.[PayMode], "
                  "t.[OrderDate]")},
      {"Vendition, page 50", "/Vendition.Asp?page=50", "",
       TableLimit("Finance_Vendition_Order",
                  "t.[Id], t.[Coding], (SELECT s.[Name] FROM [Seller] s WHERE s.[Id] = t.[SellerId]), " + stock_name +
                      ", t.[ClientName], t.[Total], t.[State], t.[PayMode], t.[AddDate]")},
      {"Prepare, page 50", "/Prepare.Asp?page=50", "",
       TableLimit("Finance_Prepare_Order",
                  "t.[Id], t.[Coding], (SELECT k.[Name] FROM [Finance_Stock_Name] k WHERE k.[Id] = t.[OutStockId]), "
                  "(SELECT k.[Name] FROM [Finance_Stock_Name] k WHERE k.[Id] = t.[InStockId]), t.[AddDate]")},
      {"ProductStock, page 50", "/ProductStock.asp?page=50", "",
       TableLimit("Stock_OnHand", "t.[Id], t.[ProductName], " + stock_name + ", t.[Number], t.[LastPrice], t.[LastDate]")},
      {"ProductStock searched", "/ProductStock.asp?Action=QueryStock", Query("ProductName", "产品12") + "&StockName=",
       {"SELECT count(*) FROM [Stock_OnHand] WHERE instr([ProductName], '产品12') > 0",
        "SELECT t.[Id], t.[ProductName], " + stock_name +
            ", t.[Number], t.[LastPrice], t.[LastDate] FROM [Stock_OnHand] t "
            "WHERE instr(t.[ProductName], '产品12') > 0 ORDER BY t.[Id] DESC LIMIT 20"}},
      {"Statistics, one month", "/Statistics.asp", "StartDate=2026-06-01&EndDate=2026-06-30",
       {// The men's dispatched orders by type and day, then each man's total (from the same rows, in memory
        // for the limit, so only the first statement counts), and the sellers' sales and repair orders.
        "SELECT o.[MaintenanceMan], m.[Name], o.[Type], count(*), date(o.[Date_Expedite]) FROM [Order_Service] o "
        "JOIN [MaintenanceMan] m ON m.[Id] = o.[MaintenanceMan] "
        "WHERE date(o.[Date_Expedite]) BETWEEN '2026-06-01' AND '2026-06-30' "
        "GROUP BY o.[MaintenanceMan], m.[Name], o.[Type], date(o.[Date_Expedite])",
        "SELECT v.[SellerId], s.[Name], sum(vp.[Number]), date(v.[AddDate]) FROM [Finance_Vendition_Order] v "
        "JOIN [Vendition_Product] vp ON vp.[OrderId] = v.[Id] LEFT JOIN [Seller] s ON s.[Id] = v.[SellerId] "
        "WHERE v.[AddDate] >= '2026-06-01' AND v.[AddDate] < '2026-07-01' GROUP BY v.[SellerId], s.[Name], date(v.[AddDate])",
        "SELECT o.[SellerId], s.[Name], count(*), date(o.[Date_Order]) FROM [Order_Service] o "
        "LEFT JOIN [Seller] s ON s.[Id] = o.[SellerId] "
        "WHERE o.[Type] = 2 AND date(o.[Date_Order]) BETWEEN '2026-06-01' AND '2026-06-30' "
        "GROUP BY o.[SellerId], s.[Name], date(o.[Date_Order])"}},
  };
}

// A client of the host signed in as the benchmark account, keeping its connection and cookies.
class SignedInClient {
 public:
  explicit SignedInClient(int port) : client_("127.0.0.1", port) {
    client_.set_keep_alive(true);
    client_.set_read_timeout(120);
    client_.set_url_encode(false);
    client_.set_tcp_nodelay(true);  // a post's body never waits for the acknowledgement of its head
    Keep(client_.Get("/Modules/Login/GetCode.asp", Headers()));
    const std::string form = std::string("Name=") + qv::bench::kBenchUser + "&PassWord=" + qv::bench::kBenchPassword +
                             "&GetCode=" + kPictureCode;
    Keep(client_.Post("/Modules/Login/Login.asp?Action=Login", Headers(), form, "application/x-www-form-urlencoded"));
  }
  httplib::Result Ask(const PageCase& page) {
    return page.form.empty() ? client_.Get(page.target, Headers())
                             : client_.Post(page.target, Headers(), page.form, "application/x-www-form-urlencoded");
  }
  // The plain page of the given size, asked for the way the page is (a post carries the same form).
  httplib::Result AskPlain(const PageCase& page, size_t bytes) {
    const std::string target = std::string("/") + kPlainPage + "?Bytes=" + std::to_string(bytes);
    return page.form.empty() ? client_.Get(target, Headers())
                             : client_.Post(target, Headers(), page.form, "application/x-www-form-urlencoded");
  }

 private:
  // The cookies, and what a browser says of a request from the site's own pages.
  httplib::Headers Headers() const {
    std::string cookie;
    for (const auto& [name, value] : cookies_) cookie += (cookie.empty() ? "" : "; ") + name + "=" + value;
    httplib::Headers headers{{"Sec-Fetch-Site", "same-origin"}};
    if (!cookie.empty()) headers.emplace("Cookie", cookie);
    return headers;
  }
  void Keep(const httplib::Result& result) {
    if (!result) throw std::runtime_error("the host did not answer the sign-in");
    for (const auto& [name, value] : result->headers) {
      if (!qv::EqualsNoCase(name, "Set-Cookie")) continue;
      const size_t eq = value.find('=');
      cookies_[value.substr(0, eq)] = value.substr(eq + 1, value.find(';') - eq - 1);
    }
  }
  httplib::Client client_;
  std::map<std::string, std::string> cookies_;
};

// The seeded data folder and the real host serving it behind the sign-in gate.
struct PageWorld {
  std::filesystem::path folder;
  std::unique_ptr<qv::host::HttpHost> host;
  std::thread serving;
  int port = 0;
  sqlite3* raw = nullptr;

  explicit PageWorld(const SeedSizes& sizes) {
    folder = std::filesystem::temp_directory_path() / ("qv-page-bench-" + std::to_string(std::random_device{}()));
    const auto start = std::chrono::steady_clock::now();
    qv::host::PrepareSystem(folder.string());
    const std::string file = qv::ado::DatabaseFilePath(qv::host::kDatabaseName);
    qv::bench::SeedDatabase(file, sizes);
    std::printf("seeded %d clients and %d job orders in %.1f s\n", sizes.clients, sizes.orders,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    qv::host::UseFixedPictureCode(kPictureCode);
    qv::host::RegisterAllPages();
    qv::host::InstallSignInGate();
    // The plain answer of the limits: as many bytes as asked, written by a page of the same server.
    qv::host::RegisterPage(kPlainPage, [](qv::Request& request, qv::Response& response) {
      response.Write(std::string(static_cast<size_t>(request.QueryString("Bytes").CLng()), 'x'));
    }, qv::host::kPublicPage);
    qv::host::ServeOptions options;
    options.port = 0;
    options.data_folder = folder.string();
    host = std::make_unique<qv::host::HttpHost>(options);
    port = host->Bind();
    serving = std::thread([this] { host->Serve(); });
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(raw, "PRAGMA mmap_size=4294967296", nullptr, nullptr, nullptr);  // as the host's handles read
  }
  ~PageWorld() {
    host->Stop();
    serving.join();
    sqlite3_close(raw);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

std::unique_ptr<PageWorld> world;

// The signed-in client of a benchmark thread, by its index: each signs in once for the whole run, so
// that the sign-ins stay within the few an account keeps (a newer one would end the oldest).
SignedInClient& ClientOfThread(const benchmark::State& state) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<SignedInClient>> clients;
  std::lock_guard lock(mutex);
  std::unique_ptr<SignedInClient>& client = clients[state.thread_index()];
  if (!client) client = std::make_unique<SignedInClient>(world->port);
  return *client;
}

// The page as a browser gets it.
void MeasurePage(benchmark::State& state, const PageCase& page) {
  SignedInClient* client = &ClientOfThread(state);
  for (auto _ : state) {
    auto result = client->Ask(page);
    if (!result || result->status != 200) state.SkipWithError("page failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void MeasureLimit(benchmark::State& state, const PageCase& page, size_t bytes) {
  // The limit's statements, prepared once on a handle of their own and kept.
  std::vector<std::unique_ptr<qv::bench::KeptStatement>> statements;
  for (const std::string& text : page.limit_sql) {
    statements.push_back(std::make_unique<qv::bench::KeptStatement>(world->raw, text));
  }
  SignedInClient& client = ClientOfThread(state);
  for (auto _ : state) {
    for (const auto& statement : statements) statement->Run();
    auto result = client.AskPlain(page, bytes);
    if (!result || result->status != 200) state.SkipWithError("plain page failed");
  }
}

// Keeps the median of each benchmark's repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name + "/threads:" + std::to_string(run.threads);
      times[name] = run.GetAdjustedRealTime();
      if (run.counters.count("items_per_second")) rates[name] = run.counters.at("items_per_second");
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // By benchmark name and thread count ("Page/Client, page 50/threads:1").
  std::map<std::string, double> times, rates;
};

// Takes "--orders=N" out of the arguments (the rest go to the benchmark library).
SeedSizes SizesFromArguments(int& argc, char** argv) {
  SeedSizes sizes;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--orders=", 9) == 0) {
      sizes.orders = std::stoi(argv[i] + 9);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  const SeedSizes sizes = SizesFromArguments(argc, argv);
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  world = std::make_unique<PageWorld>(sizes);
  const std::vector<PageCase> pages = PageCases();
  SignedInClient probe(world->port);
  for (const PageCase& page : pages) {
    auto answer = probe.Ask(page);
    if (!answer || answer->status != 200 || answer->body.find("Login.asp?Action=Login") != std::string::npos) {
      std::fprintf(stderr, "%s: the page did not answer signed in\n", page.name.c_str());
      return 1;
    }
    const size_t bytes = answer->body.size();
    // Each side first runs unmeasured a while: the first page after seeding would otherwise pay for
    // mapping the fresh file into memory. Each runs five times, the repetitions of every page and
    // limit interleaved in a random order, so that a busy moment of the machine falls on either side
    // alike; the ratio is of the medians.
    benchmark::RegisterBenchmark(("Page/" + page.name).c_str(), [&page](benchmark::State& s) { MeasurePage(s, page); })
        ->UseRealTime()->MinWarmUpTime(0.1)->MinTime(0.2)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("Limit/" + page.name).c_str(),
                                 [&page, bytes](benchmark::State& s) { MeasureLimit(s, page, bytes); })
        ->UseRealTime()->MinWarmUpTime(0.1)->MinTime(0.2)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
  }
  benchmark::RegisterBenchmark("Throughput/JobOrder all, page 50",
                               [&pages](benchmark::State& s) { MeasurePage(s, pages.front()); })
      ->UseRealTime()->MinTime(0.5)->Threads(1)->Threads(8)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-32s %12s %12s %8s   (%d job orders, %d clients)\n", "page", "time", "limit", "ratio", sizes.orders,
              sizes.clients);
  for (const PageCase& page : pages) {
    const double time = reporter.times["Page/" + page.name + "/threads:1"];
    const double limit = reporter.times["Limit/" + page.name + "/threads:1"];
    if (time > 0 && limit > 0) {
      std::printf("%-32s %9.2f ms %9.2f ms %7.1fx\n", page.name.c_str(), time / 1e6, limit / 1e6, time / limit);
    }
  }
  const double one = reporter.rates["Throughput/JobOrder all, page 50/threads:1"];
  const double eight = reporter.rates["Throughput/JobOrder all, page 50/threads:8"];
  if (one > 0) std::printf("job order list with 8 clients / with 1 client: %.1fx throughput\n", eight / one);
  world.reset();
  return 0;
}

// Seeds a database that already has the schema with a firm's worth of data for the benchmarks: 100,000
// clients, the job orders (each with its product row), and the parties, catalogue and trade documents
// that the other list pages show. One transaction and prepared inserts straight on SQLite, so 100,000
// orders take seconds. Values are made from the row number, so every run seeds the same data.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::bench {

struct SeedSizes {
  int clients = 100000;
  int orders = 100000;
  int staff = 2000;        // sellers, maintenance men and providers each
  int codes = 2000;        // maintain codes and fail codes each
  int categories = 10;     // each with 10 brands, each brand with 20 series
  int products = 5000;
  int stocks = 20;
  int stock_rows = 20000;  // stock on hand: product and stock pairs
  int documents = 20000;   // purchases, sales and transfers each, two product rows apiece
};

// The first day of the seeded orders and documents; they spread evenly over kSeededDays days.
inline constexpr int kSeededDays = 730;
inline constexpr const char* kFirstSeededDay = "2025-01-01";
// Every 1,000th client is named with this word, so a search by it finds clients / 1000 clients.
inline constexpr const char* kRareClientWord = "王";
// The signed-in account of the benchmarks.
inline constexpr const char* kBenchUser = "bench";
inline constexpr const char* kBenchPassword = "abc";
inline constexpr const char* kBenchPasswordDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

namespace seed_detail {

inline void Check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// One prepared insert, run once per row with its values bound in order.
class Insert {
 public:
  Insert(sqlite3* db, const char* sql) : db_(db) { Check(db, sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)); }
  ~Insert() { sqlite3_finalize(stmt_); }
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;
  template <typename... Values>
  void Row(const Values&... values) {
    int index = 0;
    (Bind(++index, values), ...);
    Check(db_, sqlite3_step(stmt_));
    sqlite3_reset(stmt_);
  }

 private:
  void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
  void Bind(int index, int value) { sqlite3_bind_int64(stmt_, index, value); }
  void Bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
  void Bind(int index, const std::string& value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, const char* value) { sqlite3_bind_text(stmt_, index, value, -1, SQLITE_TRANSIENT); }
  void Bind(int index, const std::optional<std::string>& value) {
    if (value) Bind(index, *value);
    else sqlite3_bind_null(stmt_, index);
  }
  void Bind(int index, const std::optional<int>& value) {
    if (value) Bind(index, *value);
    else sqlite3_bind_null(stmt_, index);
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A small deterministic generator (the values need only look varied).
inline uint32_t Mix(uint64_t n) {
  n = (n ^ (n >> 31)) * 0x7fb5d329728ea185ULL;
  n = (n ^ (n >> 27)) * 0x81dadef4bc2dd44dULL;
  return static_cast<uint32_t>(n ^ (n >> 33));
}
inline int Pick(uint64_t seed, int count) { return 1 + static_cast<int>(Mix(seed) % static_cast<uint32_t>(count)); }

// The date and time `seconds` after the first seeded day, as the server writes dates.
inline std::string SeededTime(int64_t seconds) {
  int64_t days = seconds / 86400 + 20089;  // days from 1970-01-01 to 2025-01-01
  const int64_t rest = seconds % 86400;
  // Civil date from a day number (proleptic Gregorian).
  days += 719468;
  const int64_t era = days / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day), static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return text;
}
// The time of row `row` of `rows` rows spread evenly over the seeded days.
inline int64_t SpreadSeconds(int64_t row, int64_t rows) { return row * (int64_t(kSeededDays) * 86400) / (rows + 1); }

inline std::string N(int64_t n) { return std::to_string(n); }
// A word followed by a number (built by appending: GCC 12 misreads a short literal joined to a string).
inline std::string Named(const char* word, int64_t n) { return std::string(word).append(N(n)); }

inline void SeedParties(sqlite3* db, const SeedSizes& sizes) {
  Insert client(db, "INSERT INTO [Client_Main] ([SellerId],[MaintenanceManId],[Name],[Address],[Tel],[Fax],[Mobile]) "
                    "VALUES (?,?,?,?,?,'0',?)");
  for (int i = 1; i <= sizes.clients; ++i) {
    const std::string word = i % 1000 == 0 ? kRareClientWord : "李";
    client.Row(Pick(i, sizes.staff), Pick(i + 7, sizes.staff), word + Named("客户", i),
               Named("宁波市海曙区", Pick(i, 500)) + Named("号路", i % 97) + "号", N(87000000 + i), N(13900000000LL + i));
  }
  for (const char* table : {"Seller", "MaintenanceMan"}) {
    Insert staff(db, (std::string("INSERT INTO [") + table + "] ([Name],[Tel],[Mobile],[Remark]) VALUES (?,?,?,'')").c_str());
    const std::string word = std::string(table) == "Seller" ? "销售员" : "维修员";
    for (int i = 1; i <= sizes.staff; ++i) staff.Row(word + N(i), N(88000000 + i), N(13800000000LL + i));
  }
  Insert provider(db, "INSERT INTO [Provider_Main] ([Name],[Address],[Tel],[Fax],[Mobile],[Remark]) VALUES (?,?,?,'','','')");
  for (int i = 1; i <= sizes.staff; ++i) provider.Row(Named("供应商", i), Named("杭州市", i) + "号", N(57100000 + i));
}

inline void SeedCatalogue(sqlite3* db, const SeedSizes& sizes, std::vector<int64_t>& series) {
  Insert sort(db, "INSERT INTO [Product_Sort] ([SortId],[Name],[Type],[Remark]) VALUES (?,?,?,'')");
  Insert config(db, "INSERT INTO [Product_SortConfig] ([SortId],[Product_Info],[Order_Info],[FailCode_Id],[MaintainTerm]) "
                    "VALUES (?,'颜色|尺寸','故障现象','1|2|3',365)");
  for (int c = 1; c <= sizes.categories; ++c) {
    sort.Row(0, Named("类别", c), 1);
    const int64_t category = sqlite3_last_insert_rowid(db);
    for (int b = 1; b <= 10; ++b) {
      sort.Row(category, Named("品牌", c) + Named("-", b), 2);
      const int64_t brand = sqlite3_last_insert_rowid(db);
      config.Row(brand);
      for (int s = 1; s <= 20; ++s) {
        sort.Row(brand, Named("系列", c) + Named("-", b) + Named("-", s), 3);
        series.push_back(sqlite3_last_insert_rowid(db));
      }
    }
  }
  Insert product(db, "INSERT INTO [Product_Product] ([Name],[SortId],[Provider],[CustomInfo],[Remark]) VALUES (?,?,?,'红|大','')");
  for (int i = 1; i <= sizes.products; ++i) {
    product.Row(Named("产品", i), series[Mix(i) % series.size()], Named("供应商", Pick(i, sizes.staff)));
  }
  Insert maintain(db, "INSERT INTO [MaintainCode] ([Name],[Coding],[Price],[VipPrice]) VALUES (?,?,?,?)");
  Insert fail(db, "INSERT INTO [FailCode] ([Name],[Coding],[Maintain_Id]) VALUES (?,?,?)");
  for (int i = 1; i <= sizes.codes; ++i) {
    maintain.Row(Named("维修项目", i), Named("M", i), 10 + i % 90, 8 + i % 70);
    fail.Row(Named("故障", i), Named("F", i), N(Pick(i, sizes.codes)) + Named("|", Pick(i + 1, sizes.codes)));
  }
}

inline void SeedTrade(sqlite3* db, const SeedSizes& sizes) {
  Insert stock(db, "INSERT INTO [Finance_Stock_Name] ([Coding],[Name],[Remark]) VALUES (?,?,'')");
  for (int i = 1; i <= sizes.stocks; ++i) stock.Row(Named("K", i), Named("仓库", i));
  Insert on_hand(db, "INSERT INTO [Stock_OnHand] ([ProductName],[StockId],[Number],[LastPrice],[LastDate]) VALUES (?,?,?,?,?)");
  for (int i = 0; i < sizes.stock_rows; ++i) {
    on_hand.Row(Named("产品", i / sizes.stocks + 1), i % sizes.stocks + 1, static_cast<int>(Mix(i) % 50),
                100.0 + i % 300, SeededTime(SpreadSeconds(i, sizes.stock_rows)));
  }
  Insert purchase(db, "INSERT INTO [Finance_Purchase_Order] ([Coding],[ProviderId],[StockId],[Total],[PayMode],[OrderDate],[Remark]) "
                      "VALUES (?,?,?,?,?,?,'')");
  Insert purchase_row(db, "INSERT INTO [Finance_Purchase_Product] ([ProductName],[Number],[Price],[Total],[OrderId],[Remark]) "
                          "VALUES (?,2,100,200,?,'')");
  Insert sale(db, "INSERT INTO [Finance_Vendition_Order] ([Coding],[SellerId],[StockId],[ClientName],[Total],[State],[PayMode],"
                  "[AddDate],[Remark]) VALUES (?,?,?,?,400,?,?,?,'')");
  Insert sale_row(db, "INSERT INTO [Vendition_Product] ([OrderId],[ProductName],[Number],[Price],[Total],[StockId],[Remark]) "
                      "VALUES (?,?,2,100,200,?,'')");
  Insert transfer(db, "INSERT INTO [Finance_Prepare_Order] ([Coding],[OutStockId],[InStockId],[AddDate],[Remark]) VALUES (?,?,?,?,'')");
  Insert transfer_row(db, "INSERT INTO [PrepareProduct] ([ProductName],[Number],[OrderId],[Remark]) VALUES (?,1,?,'')");
  for (int i = 1; i <= sizes.documents; ++i) {
    const std::string when = SeededTime(SpreadSeconds(i, sizes.documents));
    const std::string day = when.substr(0, 4) + when.substr(5, 2) + when.substr(8, 2);
    const int stock_id = Pick(i, sizes.stocks);
    purchase.Row("CG" + day + N(i), Pick(i, sizes.staff), stock_id, 400.0, 1 + i % 2, when);
    const int64_t purchase_id = sqlite3_last_insert_rowid(db);
    sale.Row("XS" + day + N(i), Pick(i + 3, sizes.staff), stock_id, Named("李客户", Pick(i, sizes.clients)), i % 2, 1 + i % 2, when);
    const int64_t sale_id = sqlite3_last_insert_rowid(db);
    transfer.Row("DB" + day + N(i), stock_id, stock_id % sizes.stocks + 1, when);
    const int64_t transfer_id = sqlite3_last_insert_rowid(db);
    for (int r = 0; r < 2; ++r) {
      const std::string product = Named("产品", Pick(i * 2 + r, sizes.products));
      purchase_row.Row(product, purchase_id);
      sale_row.Row(sale_id, product, stock_id);
      transfer_row.Row(product, transfer_id);
    }
  }
}

// Orders by age: the oldest are closed, the newest still new or in service.
inline int OrderState(int64_t order, int64_t orders) {
  const int64_t from_newest = orders - order;
  if (from_newest < orders / 50) return static_cast<int>(Mix(order) % 3);  // the newest 2%: new, contacted, dispatched
  return Mix(order) % 20 == 0 ? static_cast<int>(Mix(order + 1) % 3) : 3;
}

inline void SeedOrders(sqlite3* db, const SeedSizes& sizes) {
  Insert order(db, "INSERT INTO [Order_Service] ([ClientId],[SellerId],[Type],[State],[Reflect],[VenditionCoding],"
                   "[Date_Install],[Date_Sell],[Date_Order],[Date_Appeal],[Date_Contact],[MaintenanceMan],[Date_Expedite],"
                   "[FailCodeId],[MaintainCodeID],[Date_ServiceState],[Date_ServiceEnd],[Content_CarryOver],"
                   "[Date_CarryOver],[Opinion],[Remark]) "
                   "VALUES (?,?,?,?,'不能开机','0',NULL,?,?,?,?,?,?,?,?,?,?,'',NULL,?,'')");
  Insert product(db, "INSERT INTO [Order_Product] ([OrderId],[ProductId],[ProductSerialNum],[OrderCustomInfo]) VALUES (?,?,?,'')");
  for (int64_t i = 1; i <= sizes.orders; ++i) {
    const int64_t taken = SpreadSeconds(i, sizes.orders);
    const int state = OrderState(i, sizes.orders);
    // Dates and the man that an order has not reached yet stay NULL, as the job order steps leave them.
    auto from = [&](int reached, int64_t after) {
      return state >= reached ? std::optional<std::string>(SeededTime(taken + after)) : std::nullopt;
    };
    order.Row(Pick(i, sizes.clients), Pick(i + 1, sizes.staff), Pick(i + 2, 4), state,
              SeededTime(taken > 86400 * 30 ? taken - 86400 * 30 : 0), SeededTime(taken), SeededTime(taken),
              from(1, 3600), state >= 2 ? std::optional<int>(Pick(i + 3, sizes.staff)) : std::nullopt,
              from(2, 7200), Pick(i + 4, sizes.codes), Pick(i + 5, sizes.codes), from(2, 7200), from(3, 86400),
              state >= 3 ? "满意" : "");
    product.Row(i, Pick(i + 6, sizes.products), Named("SN", 1000000 + i));
  }
}

}  // namespace seed_detail

// Seeds the database file at `path` (its schema already made) in one transaction.
inline void SeedDatabase(const std::string& path, const SeedSizes& sizes) {
  using namespace seed_detail;
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  try {
    Check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    Insert user(db, "INSERT INTO [User] ([Name],[RealName],[PassWord]) VALUES (?,'Bench',?)");
    user.Row(kBenchUser, kBenchPasswordDigest);
    std::vector<int64_t> series;
    SeedParties(db, sizes);
    SeedCatalogue(db, sizes, series);
    SeedTrade(db, sizes);
    SeedOrders(db, sizes);
    Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    // Everything into the database file and an empty log, as a server that has been writing for a while
    // has it; readers then never search a log of the whole seeding.
    Check(db, sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr));
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

}  // namespace qv::bench

// What the benchmarks compare the component with: a statement run straight on SQLite, prepared once
// and kept, as the component keeps its prepared statements.
#pragma once
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/sql_dialect.h"

namespace qv::bench {

class KeptStatement {
 public:
  KeptStatement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
  }
  ~KeptStatement() { sqlite3_finalize(statement_); }
  KeptStatement(const KeptStatement&) = delete;
  KeptStatement& operator=(const KeptStatement&) = delete;
  // Steps through every row reading each column, then resets for the next run.
  void Run() {
    const int columns = sqlite3_column_count(statement_);
    while (sqlite3_step(statement_) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(statement_, c));
    }
    sqlite3_reset(statement_);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// The SQLite text of a statement of the component's dialect.
inline std::string Sqlite(const std::string& statement) {
  return sql::Translate(statement, [](std::string_view) { return false; })->sqlite;
}

}  // namespace qv::bench

// What the benchmarks compare the component with: a statement run the plain way on SQLite.
#pragma once
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/sql_dialect.h"

namespace qv::bench {

// Prepares, steps through every row reading each column, finalizes.
inline void RunRaw(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  const int columns = sqlite3_column_count(statement);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
  }
  sqlite3_finalize(statement);
}

// The SQLite text of a statement of the component's dialect.
inline std::string Sqlite(const std::string& statement) {
  return sql::Translate(statement, [](std::string_view) { return false; })->sqlite;
}

}  // namespace qv::bench

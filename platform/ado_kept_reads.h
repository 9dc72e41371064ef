// The kept results of whole-table reads on one SQLite handle. A page that reads a whole lookup table
// ("SELECT * FROM [T]", no condition: the catalogue's sorts, the maintain codes) reads the same rows
// on every request until something is written; the handle keeps the rows it read and hands them out
// again while the database is provably as it was: no commit by another connection (data_version), no
// row changed through this handle (total_changes) and the same schema (schema_version). Nothing is
// kept or handed out inside a transaction.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/row_array.h"
#include "platform/sql_scan.h"

namespace qv::ado {

// The rows of one statement: its column names and the rows as GetRows gives them.
struct StatementRows {
  std::vector<std::string> names;
  std::shared_ptr<const RowArray> rows;
};

class KeptTableReads {
 public:
  KeptTableReads() = default;
  KeptTableReads(const KeptTableReads&) = delete;
  KeptTableReads& operator=(const KeptTableReads&) = delete;
  ~KeptTableReads() { Clear(); }

  // Whether the translated statement reads a whole table or view: "SELECT * FROM [name]" alone.
  static bool IsWholeTableRead(const sql_scan::Statement& statement);

  // The rows of the text, kept or read now by run (and kept when they are few enough).
  // Inside a transaction that may write the rows are read afresh and not kept: what they show may yet
  // be rolled back (a request's shared read transaction is no such transaction).
  template <class RunStatement>
  StatementRows Read(sqlite3* db, bool in_transaction, const std::string& text, RunStatement&& run) {
    if (in_transaction) return run();
    const Stamp now = StampOf(db);
    if (auto found = kept_.find(text); found != kept_.end() && found->second.stamp == now) return found->second.rows;
    StatementRows rows = run();
    Keep(text, now, rows);
    return rows;
  }

  // Finalizes the statement that reads the stamp (before the handle closes).
  void Clear();

 private:
  struct Stamp {
    int64_t data_version = -1, schema_version = -1, changes = -1;
    bool operator==(const Stamp&) const = default;
  };
  struct Kept {
    Stamp stamp;
    StatementRows rows;
  };
  Stamp StampOf(sqlite3* db);
  void Keep(const std::string& text, const Stamp& stamp, const StatementRows& rows);

  sqlite3_stmt* stamp_statement_ = nullptr;
  std::unordered_map<std::string, Kept> kept_;
};

}  // namespace qv::ado

// Keeps the rows of whole-table reads per handle and tells when they are still those of the database.
#include "platform/ado_kept_reads.h"

namespace qv::ado {

namespace {
// A lookup table is a few thousand rows; a larger result is read anew each time, and a handle keeps
// the results of a handful of statements (the pages read four lookup tables whole), so that every
// worker's handle holds a few megabytes at most.
constexpr size_t kMaxKeptCells = 50000;
constexpr size_t kMaxKeptStatements = 8;
}  // namespace

bool KeptTableReads::IsWholeTableRead(const sql_scan::Statement& statement) {
  sql_scan::Cursor cursor{statement.Significant()};
  std::string table;
  return statement.Steppable() && cursor.TakeWord("select") && cursor.TakeSymbol('*') && cursor.TakeWord("from") &&
         cursor.TakeName(sql_scan::Brackets::Required, table) && cursor.AtEnd();
}

KeptTableReads::Stamp KeptTableReads::StampOf(sqlite3* db) {
  Stamp stamp;
  if (!stamp_statement_ &&
      sqlite3_prepare_v3(db, "SELECT * FROM pragma_data_version, pragma_schema_version", -1,
                         SQLITE_PREPARE_PERSISTENT, &stamp_statement_, nullptr) != SQLITE_OK) {
    return stamp;  // unknown: matches nothing kept and keeps nothing
  }
  if (sqlite3_step(stamp_statement_) == SQLITE_ROW) {
    stamp.data_version = sqlite3_column_int64(stamp_statement_, 0);
    stamp.schema_version = sqlite3_column_int64(stamp_statement_, 1);
  }
  sqlite3_reset(stamp_statement_);
  stamp.changes = sqlite3_total_changes64(db);
  return stamp;
}

void KeptTableReads::Keep(const std::string& text, const Stamp& stamp, const StatementRows& rows) {
  if (stamp.data_version < 0) return;  // the stamp could not be read: nothing is known to stay
  const size_t cells = rows.rows ? size_t(rows.rows->FieldCount()) * size_t(rows.rows->RowCount()) : 0;
  if (cells > kMaxKeptCells) return;
  if (kept_.size() >= kMaxKeptStatements && !kept_.count(text)) kept_.clear();
  kept_.insert_or_assign(text, Kept{stamp, rows});
}

void KeptTableReads::Clear() {
  kept_.clear();
  sqlite3_finalize(stamp_statement_);
  stamp_statement_ = nullptr;
}

}  // namespace qv::ado

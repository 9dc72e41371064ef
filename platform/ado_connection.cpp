// Connection over SQLite: where database files live, one SQLite handle per thread behind one logical
// connection, the per-handle statement cache, running statements into materialised recordsets with
// variant subtypes from the declared column types, and transactions.
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/ado.h"
#include "platform/ado_count_of_key.h"
#include "platform/errors.h"
#include "platform/sql_dialect.h"
#include "platform/text.h"

namespace qv::ado {
namespace {

[[noreturn]] void ConnectionFailure(const std::string& why) {
  throw PlatformError(ErrorCode::ConnectionError, why);
}
[[noreturn]] void DatabaseFailure(const std::string& why) { throw PlatformError(ErrorCode::DatabaseError, why); }
[[noreturn]] void DatabaseFailure(sqlite3* db) { DatabaseFailure(sqlite3_errmsg(db)); }

struct DataFolder {
  std::mutex mutex;
  std::string folder;
  std::string default_database;
};

DataFolder& TheDataFolder() {
  static DataFolder data_folder;
  return data_folder;
}

bool IsDatabaseName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
         });
}

// The value of "Database=" in a connection string of "key=value;" pairs, keys in any case.
std::string DatabaseName(std::string_view connection_string) {
  std::string name;
  for (const std::string& pair : Split(connection_string, ";")) {
    const size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    if (EqualsNoCase(Trim(std::string_view(pair).substr(0, equals)), "Database")) {
      name = Trim(std::string_view(pair).substr(equals + 1));
    }
  }
  return name;
}

// One thread's SQLite handle and its prepared statements, keyed by their text, and the text that runs
// for each count of a whole table or view (its count(*) form where the count is of a never-NULL key).
struct ThreadHandle {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;
  std::unordered_map<std::string, std::string> whole_counts;
  ThreadHandle() = default;
  ThreadHandle(const ThreadHandle&) = delete;
  ThreadHandle& operator=(const ThreadHandle&) = delete;
  ~ThreadHandle() {
    for (auto& entry : statements) sqlite3_finalize(entry.second);
    sqlite3_close_v2(db);
  }
};

// Before SQLite's first use: no memory statistics, whose global mutex every allocation of every
// handle would otherwise take (requests on many threads would queue on it). Refused harmlessly when
// SQLite already runs.
void ConfigureSqliteOnce() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
}

std::shared_ptr<ThreadHandle> OpenHandle(const std::string& path, int busy_timeout_ms) {
  ConfigureSqliteOnce();
  auto handle = std::make_shared<ThreadHandle>();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &handle->db, flags, nullptr) != SQLITE_OK) {
    ConnectionFailure(std::string("cannot open the database: ") + sqlite3_errmsg(handle->db));
  }
  sqlite3_busy_timeout(handle->db, busy_timeout_ms);
  // Reads go through a memory map of the file (shared by every handle through the page cache) rather
  // than a read call per page: a list scanning a large table reads far fewer times.
  if (sqlite3_exec(handle->db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF; PRAGMA mmap_size=4294967296;",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    ConnectionFailure(std::string("cannot open the database: ") + sqlite3_errmsg(handle->db));
  }
  sql::RegisterFunctions(handle->db);
  return handle;
}

bool IsBlankText(const char* begin, const char* end) {
  return std::all_of(begin, end, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The prepared statement of the text, from the handle's cache or newly prepared. Statement texts carry
// spliced values, so the cache is emptied when it gets large.
sqlite3_stmt* Prepare(ThreadHandle& handle, const std::string& text) {
  constexpr size_t kMaxCachedStatements = 500;
  if (auto found = handle.statements.find(text); found != handle.statements.end()) return found->second;
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(handle.db, text.data(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt, &tail) != SQLITE_OK) {
    DatabaseFailure(handle.db);
  }
  if (!stmt) DatabaseFailure("empty statement");
  if (!IsBlankText(tail, text.data() + text.size())) {
    sqlite3_finalize(stmt);
    DatabaseFailure("text after the end of the statement");
  }
  if (handle.statements.size() >= kMaxCachedStatements) {
    for (auto& entry : handle.statements) sqlite3_finalize(entry.second);
    handle.statements.clear();
  }
  handle.statements.emplace(text, stmt);
  return stmt;
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, const std::vector<Variant>& binds) {
  if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(binds.size())) {
    DatabaseFailure("the number of bound values does not match the statement");
  }
  for (size_t i = 0; i < binds.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    const Variant& value = binds[i];
    int rc = SQLITE_OK;
    switch (value.type()) {
      case VarType::Empty:
      case VarType::Null: rc = sqlite3_bind_null(stmt, index); break;
      case VarType::Boolean: rc = sqlite3_bind_int(stmt, index, value.CBool() ? 1 : 0); break;
      case VarType::Integer:
      case VarType::Long: rc = sqlite3_bind_int64(stmt, index, value.CLng()); break;
      case VarType::Double: rc = sqlite3_bind_double(stmt, index, value.CDbl()); break;
      case VarType::Currency:
        rc = sqlite3_bind_double(stmt, index, static_cast<double>(value.CCur().scaled) / 10000.0);
        break;
      case VarType::Date: {
        const std::string text = FormatGeneralDate(value.CDate());
        rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case VarType::String:
        rc = sqlite3_bind_text(stmt, index, value.Str().data(), static_cast<int>(value.Str().size()),
                               SQLITE_TRANSIENT);
        break;
      case VarType::Bytes:
        rc = sqlite3_bind_blob(stmt, index, value.Bytes().data(), static_cast<int>(value.Bytes().size()),
                               SQLITE_TRANSIENT);
        break;
      default: throw PlatformError(ErrorCode::TypeMismatch, "a value of this type cannot be bound");
    }
    if (rc != SQLITE_OK) DatabaseFailure(db);
  }
}

// What a column's declared type makes of its values; Storage follows SQLite's storage class.
enum class ColumnKind { Storage, Long, Boolean, Date, Currency, Double, Text };

ColumnKind KindOfDeclaredType(const char* declared) {
  if (!declared) return ColumnKind::Storage;
  std::string type;
  for (const char* p = declared; *p && *p != '(' && *p != ' '; ++p) {
    type += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  }
  static const std::pair<std::string_view, ColumnKind> kKinds[] = {
      {"INTEGER", ColumnKind::Long},      {"INT", ColumnKind::Long},         {"SMALLINT", ColumnKind::Long},
      {"TINYINT", ColumnKind::Long},      {"BIT", ColumnKind::Boolean},      {"BOOLEAN", ColumnKind::Boolean},
      {"DATETIME", ColumnKind::Date},     {"DATE", ColumnKind::Date},        {"MONEY", ColumnKind::Currency},
      {"SMALLMONEY", ColumnKind::Currency}, {"REAL", ColumnKind::Double},    {"FLOAT", ColumnKind::Double},
      {"DOUBLE", ColumnKind::Double},     {"NUMERIC", ColumnKind::Double},   {"DECIMAL", ColumnKind::Double},
  };
  for (const auto& [name, kind] : kKinds) {
    if (type == name) return kind;
  }
  // SQLite's own rule for text affinity.
  if (type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos ||
      type.find("CLOB") != std::string::npos) {
    return ColumnKind::Text;
  }
  return ColumnKind::Storage;
}

Variant LongOrDouble(sqlite3_int64 value) {
  if (value >= INT32_MIN && value <= INT32_MAX) return Variant(static_cast<int32_t>(value));
  return Variant(static_cast<double>(value));
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// A column value as a variant. A value whose storage does not suit the declared type (a text in a
// numeric column) is handed over as SQLite stored it.
Variant ColumnValue(sqlite3_stmt* stmt, int column, ColumnKind kind) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, column));
      return Variant(std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_TEXT: {
      std::string text = ColumnText(stmt, column);
      DateValue date;
      if (kind == ColumnKind::Date && ParseDateText(text, date)) return Variant(date);
      return Variant(std::move(text));
    }
    default: break;
  }
  const bool integer = sqlite3_column_type(stmt, column) == SQLITE_INTEGER;
  switch (kind) {
    case ColumnKind::Text: return Variant(ColumnText(stmt, column));
    case ColumnKind::Boolean: return Variant(sqlite3_column_double(stmt, column) != 0.0);
    case ColumnKind::Date: return Variant(DateValue{sqlite3_column_double(stmt, column)});
    case ColumnKind::Currency:
      return Variant(CurrencyValue{
          integer ? sqlite3_column_int64(stmt, column) * 10000
                  : static_cast<int64_t>(std::nearbyint(sqlite3_column_double(stmt, column) * 10000.0))});
    case ColumnKind::Double: return Variant(sqlite3_column_double(stmt, column));
    case ColumnKind::Long:
    case ColumnKind::Storage: break;
  }
  return integer ? LongOrDouble(sqlite3_column_int64(stmt, column)) : Variant(sqlite3_column_double(stmt, column));
}

// Runs one prepared statement to its end and materialises its rows.
std::shared_ptr<Recordset> Run(ThreadHandle& handle, const std::string& text, const std::vector<Variant>& binds) {
  sqlite3_stmt* stmt = Prepare(handle, text);
  struct ResetAfterUse {
    sqlite3_stmt* stmt;
    ~ResetAfterUse() {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
  } reset{stmt};
  Bind(handle.db, stmt, binds);
  const int columns = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  std::vector<ColumnKind> kinds;
  for (int c = 0; c < columns; ++c) {
    names.emplace_back(sqlite3_column_name(stmt, c));
    kinds.push_back(KindOfDeclaredType(sqlite3_column_decltype(stmt, c)));
  }
  std::vector<std::vector<Variant>> rows;
  while (true) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) DatabaseFailure(handle.db);
    std::vector<Variant>& row = rows.emplace_back();
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) row.push_back(ColumnValue(stmt, c, kinds[c]));
  }
  return std::make_shared<Recordset>(std::move(names), std::move(rows));
}

// The text that runs for a translated statement: itself, or the count(*) form of a whole count.
const std::string& RunningForm(ThreadHandle& handle, const std::string& text) {
  constexpr std::string_view kCountStart = "select count(";
  if (text.size() < kCountStart.size() || !EqualsNoCase(std::string_view(text).substr(0, kCountStart.size()), kCountStart)) {
    return text;
  }
  auto found = handle.whole_counts.find(text);
  if (found == handle.whole_counts.end()) {
    const std::optional<std::string> rows = CountOfKeyAsCountOfRows(handle.db, text);
    // Only the whole counts are kept (counts with a condition carry spliced values).
    if (!rows) return text;
    found = handle.whole_counts.emplace(text, *rows).first;
  }
  return found->second;
}

void Exec(ThreadHandle& handle, const char* sql) {
  if (sqlite3_exec(handle.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) DatabaseFailure(handle.db);
}

bool IsRegisteredProcedure(std::string_view name) { return FindProcedure(name) != nullptr; }

}  // namespace

void ConfigureDataFolder(std::string folder, std::string default_database) {
  DataFolder& data = TheDataFolder();
  std::lock_guard lock(data.mutex);
  data.folder = std::move(folder);
  data.default_database = std::move(default_database);
}

std::string DatabaseFilePath(std::string_view database_name) {
  DataFolder& data = TheDataFolder();
  std::string folder, name(database_name);
  {
    std::lock_guard lock(data.mutex);
    folder = data.folder;
    if (name.empty()) name = data.default_database;
  }
  if (folder.empty()) ConnectionFailure("no data folder is configured");
  if (!IsDatabaseName(name)) ConnectionFailure("invalid database name");
  return (std::filesystem::path(folder) / (name + ".db")).string();
}

struct Connection::Impl {
  std::mutex mutex;
  bool open = false;
  std::string path;
  int busy_timeout_ms = 0;
  // Handles of threads that ended stay until the connection closes.
  std::unordered_map<std::thread::id, std::shared_ptr<ThreadHandle>> handles;

  // This thread's handle, opened on first use. The caller holds it while it runs a statement, so a
  // Close on another thread only closes it once the statement is done.
  std::shared_ptr<ThreadHandle> Current() {
    const std::thread::id thread = std::this_thread::get_id();
    std::string file;
    int timeout = 0;
    {
      std::lock_guard lock(mutex);
      if (!open) ConnectionFailure("the connection is closed");
      if (auto found = handles.find(thread); found != handles.end()) return found->second;
      file = path;
      timeout = busy_timeout_ms;
    }
    auto handle = OpenHandle(file, timeout);
    std::lock_guard lock(mutex);
    if (!open) ConnectionFailure("the connection is closed");
    handles.emplace(thread, handle);
    return handle;
  }
};

Connection::Connection() : impl_(std::make_shared<Impl>()) {}

Connection::~Connection() { Close(); }

void Connection::Open(std::string_view connection_string, std::string_view, std::string_view) {
  const std::string path = DatabaseFilePath(DatabaseName(connection_string));
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->open) ConnectionFailure("the connection is already open");
    impl_->open = true;
    impl_->path = path;
    impl_->busy_timeout_ms = static_cast<int>(std::clamp<int64_t>(int64_t(CommandTimeout) * 1000, 0, INT_MAX));
  }
  try {
    impl_->Current();
  } catch (...) {
    Close();
    throw;
  }
}

void Connection::Close() {
  std::unordered_map<std::thread::id, std::shared_ptr<ThreadHandle>> dropped;
  std::lock_guard lock(impl_->mutex);
  impl_->open = false;
  dropped.swap(impl_->handles);
}

bool Connection::IsOpen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->open;
}

const std::string& Connection::FilePath() const { return impl_->path; }

std::shared_ptr<Recordset> Connection::Execute(std::string_view statement) {
  auto handle = impl_->Current();
  const auto translation = sql::Translate(statement, IsRegisteredProcedure);
  if (!translation->is_procedure) return Run(*handle, RunningForm(*handle, translation->sqlite), {});
  const Procedure* procedure = FindProcedure(translation->procedure);
  if (!procedure) DatabaseFailure("unknown procedure");
  ProcedureCall call{*this, translation->arguments, {}};
  (*procedure)(call);
  return std::make_shared<Recordset>(std::vector<std::string>{}, std::vector<std::vector<Variant>>{});
}

void Connection::ExecuteScript(std::string_view sqlite_script) {
  auto handle = impl_->Current();
  Exec(*handle, std::string(sqlite_script).c_str());
}

std::shared_ptr<Recordset> Connection::Query(std::string_view sqlite_sql, const std::vector<Variant>& binds) {
  auto handle = impl_->Current();
  return Run(*handle, std::string(sqlite_sql), binds);
}

int64_t Connection::LastInsertRowId() { return sqlite3_last_insert_rowid(impl_->Current()->db); }

int Connection::Changes() { return sqlite3_changes(impl_->Current()->db); }

void Connection::BeginTrans() { Exec(*impl_->Current(), "BEGIN IMMEDIATE"); }

void Connection::CommitTrans() { Exec(*impl_->Current(), "COMMIT"); }

void Connection::RollbackTrans() { Exec(*impl_->Current(), "ROLLBACK"); }

sqlite3* Connection::Handle() { return impl_->Current()->db; }

}  // namespace qv::ado

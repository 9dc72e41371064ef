// Connection over SQLite: where database files live, one SQLite handle per thread behind one logical
// connection, the per-handle caches of prepared statements and of statement plans, running statements
// by their plans (ado_statement_plan.h) into materialised recordsets with variant subtypes from the
// declared column types, transactions, the read transaction that a request's reads share, and the log
// line of each database failure.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "platform/ado.h"
#include "platform/ado_count_of_key.h"
#include "platform/ado_file_marks.h"
#include "platform/ado_kept_reads.h"
#include "platform/ado_request_reads.h"
#include "platform/ado_statement_plan.h"
#include "platform/errors.h"
#include "platform/failure_log.h"
#include "platform/sql_dialect.h"
#include "platform/sql_scan.h"
#include "platform/text.h"

namespace qv::ado {
namespace {

// One line in the server log (stderr) for a database failure: what was being done, on which database
// file, and why (each distinct line at most once a second, with a count). The cause is SQLite's text
// for the error code, never its detailed message, which may quote the statement and so its values.
void LogFailure(std::string_view step, const std::string& path, std::string_view cause) {
  std::ostringstream line;
  line << "quelvintorad: database error: " << step << " " << std::filesystem::path(path).filename().string() << ": "
       << cause;
  LogFailureLine(line.str());
}

std::string CauseOf(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  return std::string(sqlite3_errstr(code)) + " (SQLite code " + std::to_string(code) + ")";
}

// The cause of a failure on the database file at `path`. SQLite's code alone does not say that its
// write-ahead journal has vanished (removed under the server): an I/O error says so when the journal
// file is missing, or when it is shorter than SQLite's index of it (a handle opened since found it
// missing and began a new, empty one).
std::string CauseOf(sqlite3* db, const std::string& path) {
  const int code = sqlite3_extended_errcode(db);
  std::string cause = CauseOf(db);
  if ((code & 0xff) != SQLITE_IOERR) return cause;
  const std::filesystem::path journal(path + "-wal");
  std::error_code ignored;
  if (!std::filesystem::exists(journal, ignored)) {
    return cause + ": the journal file " + journal.filename().string() + " has vanished from beside the database file";
  }
  if (code == SQLITE_IOERR_SHORT_READ) {
    return cause + ": the journal file " + journal.filename().string() +
           " is shorter than SQLite's index of it: it has vanished (removed under the running server) and was begun anew";
  }
  return cause;
}

[[noreturn]] void ConnectionFailure(const std::string& why) {
  throw PlatformError(ErrorCode::ConnectionError, why);
}
[[noreturn]] void DatabaseFailure(const std::string& why) { throw PlatformError(ErrorCode::DatabaseError, why); }

struct DataFolder {
  std::mutex mutex;
  std::string folder;
  std::string default_database;
  bool create_missing_files = true;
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

// One thread's SQLite handle: its prepared statements and the plans of the translated statements it
// ran (built under the registrations counted in plans_registrations), each keyed by its text, and
// whether each "source.column" (in lower case) asked about is a never-NULL key.
struct ThreadHandle : std::enable_shared_from_this<ThreadHandle> {
  sqlite3* db = nullptr;
  bool in_request_reads = false;  // holds the read transaction that the request's reads share
  std::string path;
  std::chrono::steady_clock::time_point file_checked = std::chrono::steady_clock::now();
  bool marked = false;  // counted in the file's mark (ado_file_marks.h)
  std::unordered_map<std::string, sqlite3_stmt*> statements;
  std::unordered_map<std::string, std::shared_ptr<const StatementPlan>> plans;
  uint64_t plans_registrations = 0;
  std::unordered_map<std::string, bool> never_null_keys;
  KeptTableReads kept_reads;
  ThreadHandle() = default;
  ThreadHandle(const ThreadHandle&) = delete;
  ThreadHandle& operator=(const ThreadHandle&) = delete;
  ~ThreadHandle() {
    kept_reads.Clear();
    for (auto& entry : statements) sqlite3_finalize(entry.second);
    if (!marked) {
      sqlite3_close_v2(db);
      return;
    }
    // The last handle's close folds the journal into the file: a checkpoint of this process's own.
    CheckpointMarked(path, [&] { sqlite3_close_v2(db); });
    MarkClosed(path);
  }
};

// A failed step of a statement or transaction: logged, then raised with SQLite's message.
[[noreturn]] void DatabaseFailure(const ThreadHandle& handle, std::string_view step) {
  LogFailure(step, handle.path, CauseOf(handle.db, handle.path));
  DatabaseFailure(sqlite3_errmsg(handle.db));
}
// A statement that SQLite never saw refused: logged with the reason, which holds no value.
[[noreturn]] void DatabaseFailure(const ThreadHandle& handle, std::string_view step, const std::string& why) {
  LogFailure(step, handle.path, why);
  DatabaseFailure(why);
}

// How many RequestReads scopes this thread runs inside, and the handles whose read transaction the
// outermost has to end.
thread_local int request_reads_depth = 0;
thread_local std::vector<std::weak_ptr<ThreadHandle>> request_read_handles;

// Ends the handle's shared read transaction, if it holds one. A read transaction has nothing to
// keep, so a failing commit is rolled back; nothing is thrown (scopes end here).
void EndRequestReads(ThreadHandle& handle) noexcept {
  if (!handle.in_request_reads) return;
  handle.in_request_reads = false;
  if (sqlite3_get_autocommit(handle.db)) return;
  if (sqlite3_exec(handle.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogFailure("ending a read on", handle.path, CauseOf(handle.db, handle.path));
    sqlite3_exec(handle.db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void EndThisThreadsRequestReads() noexcept {
  for (const std::weak_ptr<ThreadHandle>& held : request_read_handles) {
    if (const std::shared_ptr<ThreadHandle> handle = held.lock()) EndRequestReads(*handle);
  }
  request_read_handles.clear();
}

// A statement that gives rows and writes nothing reads only, as SQLite prepared it (a with-query
// that inserts writes); anything else may write or control a transaction (which gives no rows).
bool IsRead(sqlite3_stmt* stmt) { return sqlite3_stmt_readonly(stmt) && sqlite3_column_count(stmt) > 0; }

// Before a statement runs on the handle: inside a request a read joins the handle's shared read
// transaction, begun now when there is none and no transaction is open; anything else ends it.
void JoinOrEndRequestReads(ThreadHandle& handle, sqlite3_stmt* stmt) {
  if (!IsRead(stmt)) return EndRequestReads(handle);
  if (request_reads_depth == 0 || handle.in_request_reads || !sqlite3_get_autocommit(handle.db)) return;
  if (sqlite3_exec(handle.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;  // it runs on its own
  handle.in_request_reads = true;
  request_read_handles.push_back(handle.weak_from_this());
}

// Whether the handle is inside a transaction that the component or a procedure began.
bool InOwnTransaction(const ThreadHandle& handle) {
  return !sqlite3_get_autocommit(handle.db) && !handle.in_request_reads;
}

bool CreatesMissingFiles() {
  DataFolder& data = TheDataFolder();
  std::lock_guard lock(data.mutex);
  return data.create_missing_files;
}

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

// Whether commits run checkpoints (CheckpointAfterCommits).
std::atomic<bool> checkpoints_after_commits = true;

// After a commit in the write-ahead journal: the checkpoint that SQLite's automatic one would run (at
// its 1,000 pages), run so that the state it leaves the database file in is marked as this process's own.
int CheckpointAfterCommit(void* handle_pointer, sqlite3* db, const char* database, int pages) {
  constexpr int kCheckpointPages = 1000;
  if (pages < kCheckpointPages || !checkpoints_after_commits) return SQLITE_OK;
  const auto& handle = *static_cast<const ThreadHandle*>(handle_pointer);
  CheckpointMarked(handle.path,
                   [&] { sqlite3_wal_checkpoint_v2(db, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); });
  return SQLITE_OK;
}

// Opens the database file; a missing file is created only when the connection asks for it and the
// data folder allows it, and a file that cannot be written is refused (SQLite would open it
// read-only and fail every write).
std::shared_ptr<ThreadHandle> OpenHandle(const std::string& path, int busy_timeout_ms, bool create_missing) {
  ConfigureSqliteOnce();
  auto handle = std::make_shared<ThreadHandle>();
  handle->path = path;
  const bool create = create_missing && CreatesMissingFiles();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  const auto fail = [&](const std::string& why, const std::string& cause) {
    LogFailure("opening", path, cause);
    ConnectionFailure(why);
  };
  if (sqlite3_open_v2(path.c_str(), &handle->db, flags, nullptr) != SQLITE_OK) {
    std::error_code ignored;
    const bool missing = !(flags & SQLITE_OPEN_CREATE) && !std::filesystem::exists(path, ignored);
    fail(std::string("cannot open the database: ") + sqlite3_errmsg(handle->db),
         missing ? "the file is missing, and a missing database file is not created again" : CauseOf(handle->db, path));
  }
  if (sqlite3_db_readonly(handle->db, "main") == 1) {
    fail("the database file " + path + " cannot be written", "the file cannot be written");
  }
  sqlite3_busy_timeout(handle->db, busy_timeout_ms);
  // Reads go through a memory map of the file (shared by every handle through the page cache) rather
  // than a read call per page: a list scanning a large table reads far fewer times.
  if (sqlite3_exec(handle->db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF; PRAGMA mmap_size=4294967296;",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(std::string("cannot open the database: ") + sqlite3_errmsg(handle->db), CauseOf(handle->db, path));
  }
  sql::RegisterFunctions(handle->db);
  sqlite3_wal_hook(handle->db, CheckpointAfterCommit, handle.get());
  MarkOpened(path);
  handle->marked = true;
  return handle;
}

// What became of the handle's file since it was opened (ado_file_marks.h): removed, or replaced by
// another file or overwritten in place. Asked at most every 100 ms per handle.
FileState StateOfFile(ThreadHandle& handle) {
  constexpr auto kCheckInterval = std::chrono::milliseconds(100);
  const auto now = std::chrono::steady_clock::now();
  if (now - handle.file_checked < kCheckInterval) return FileState::Same;
  handle.file_checked = now;
  return StateAgainstMark(handle.path);
}

std::function<void(const std::string&)>& ReplacedFileHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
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
    DatabaseFailure(handle, "preparing a statement on");
  }
  if (!stmt) DatabaseFailure(handle, "preparing a statement on", "empty statement");
  if (!IsBlankText(tail, text.data() + text.size())) {
    sqlite3_finalize(stmt);
    DatabaseFailure(handle, "preparing a statement on", "text after the end of the statement");
  }
  if (handle.statements.size() >= kMaxCachedStatements) {
    for (auto& entry : handle.statements) sqlite3_finalize(entry.second);
    handle.statements.clear();
  }
  handle.statements.emplace(text, stmt);
  return stmt;
}

void Bind(const ThreadHandle& handle, sqlite3_stmt* stmt, const std::vector<Variant>& binds) {
  if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(binds.size())) {
    DatabaseFailure(handle, "binding values on", "the number of bound values does not match the statement");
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
      case VarType::Currency: rc = sqlite3_bind_double(stmt, index, NearestDouble(value.CCur())); break;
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
    if (rc != SQLITE_OK) DatabaseFailure(handle, "binding values on");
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
      // A stored double is read through its shortest decimal text, so that it shows as it was written.
      return Variant(integer ? CurrencyValue{sqlite3_column_int64(stmt, column) * 10000}
                             : CurrencyOfStoredDouble(sqlite3_column_double(stmt, column)));
    case ColumnKind::Double: return Variant(sqlite3_column_double(stmt, column));
    case ColumnKind::Long:
    case ColumnKind::Storage: break;
  }
  return integer ? LongOrDouble(sqlite3_column_int64(stmt, column)) : Variant(sqlite3_column_double(stmt, column));
}

// Runs one prepared statement to its end and materialises its rows.
StatementRows RunRows(ThreadHandle& handle, const std::string& text, const std::vector<Variant>& binds) {
  sqlite3_stmt* stmt = Prepare(handle, text);
  struct ResetAfterUse {
    sqlite3_stmt* stmt;
    ~ResetAfterUse() {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
  } reset{stmt};
  JoinOrEndRequestReads(handle, stmt);
  Bind(handle, stmt, binds);
  // The columns are read after the first step: a kept statement whose schema changed is prepared
  // again by that step, and "*" may then name other columns.
  int rc = sqlite3_step(stmt);
  const int columns = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  std::vector<ColumnKind> kinds;
  for (int c = 0; c < columns; ++c) {
    names.emplace_back(sqlite3_column_name(stmt, c));
    kinds.push_back(KindOfDeclaredType(sqlite3_column_decltype(stmt, c)));
  }
  std::vector<Variant> cells;
  for (; rc != SQLITE_DONE; rc = sqlite3_step(stmt)) {
    if (rc != SQLITE_ROW) DatabaseFailure(handle, "running a statement on");
    for (int c = 0; c < columns; ++c) cells.push_back(ColumnValue(stmt, c, kinds[c]));
  }
  return {std::move(names), std::make_shared<const RowArray>(columns, std::move(cells))};
}

std::shared_ptr<Recordset> Run(ThreadHandle& handle, const std::string& text, const std::vector<Variant>& binds) {
  StatementRows ran = RunRows(handle, text, binds);
  return std::make_shared<Recordset>(std::move(ran.names), std::move(ran.rows));
}

// Whether a source's column is a key that is never NULL, asked once per handle.
bool NeverNullKey(ThreadHandle& handle, const std::string& source, const std::string& column) {
  const std::string key = sql_scan::AsciiLower(source + "." + column);
  auto found = handle.never_null_keys.find(key);
  if (found == handle.never_null_keys.end()) {
    found = handle.never_null_keys.emplace(key, IsNeverNullKey(handle.db, column, source)).first;
  }
  return found->second;
}

// The plan of a translated statement on the handle, built on its first run there. The component
// splices values into its statements, so the plans are dropped when they get many.
std::shared_ptr<const StatementPlan> PlanOn(ThreadHandle& handle, const std::string& text) {
  constexpr size_t kMaxPlans = 2000;
  const uint64_t registrations = PlanRegistrations();
  if (handle.plans_registrations != registrations) {
    handle.plans.clear();
    handle.plans_registrations = registrations;
  }
  if (auto found = handle.plans.find(text); found != handle.plans.end()) return found->second;
  auto plan = std::make_shared<const StatementPlan>(PlanStatement(
      text,
      [&](const std::string& source, const std::string& column) { return NeverNullKey(handle, source, column); }));
  if (handle.plans.size() >= kMaxPlans) handle.plans.clear();
  handle.plans.emplace(text, plan);
  return plan;
}

// Runs a script, a transaction's start or its end, after ending the request's shared read.
void Exec(ThreadHandle& handle, const char* sql) {
  EndRequestReads(handle);
  if (sqlite3_exec(handle.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) DatabaseFailure(handle, "running on");
}

bool IsRegisteredProcedure(std::string_view name) { return FindProcedure(name) != nullptr; }

}  // namespace

void ConfigureDataFolder(std::string folder, std::string default_database) {
  DataFolder& data = TheDataFolder();
  std::lock_guard lock(data.mutex);
  data.folder = std::move(folder);
  data.default_database = std::move(default_database);
}

void OnReplacedDatabaseFile(std::function<void(const std::string&)> handler) {
  ReplacedFileHandler() = std::move(handler);
}

void CheckpointAfterCommits(bool run) { checkpoints_after_commits = run; }

void CreateMissingDatabaseFiles(bool create) {
  DataFolder& data = TheDataFolder();
  std::lock_guard lock(data.mutex);
  data.create_missing_files = create;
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
  bool create_missing = true;
  // Handles of threads that ended stay until the connection closes.
  std::unordered_map<std::thread::id, std::shared_ptr<ThreadHandle>> handles;

  // This thread's handle, opened on first use. The caller holds it while it runs a statement, so a
  // Close on another thread only closes it once the statement is done. A handle whose file is gone is
  // closed (which rolls back what it had not committed) and the file opened anew: a missing one is an
  // error. A file replaced or overwritten goes to the handler of OnReplacedDatabaseFile (the server
  // ends); without one, the file found in its place is opened.
  std::shared_ptr<ThreadHandle> Current() {
    const std::thread::id thread = std::this_thread::get_id();
    std::string file;
    int timeout = 0;
    bool create = true;
    std::shared_ptr<ThreadHandle> gone;
    {
      std::lock_guard lock(mutex);
      if (!open) ConnectionFailure("the connection is closed");
      if (auto found = handles.find(thread); found != handles.end()) {
        const FileState state = StateOfFile(*found->second);
        if (state == FileState::Same) return found->second;
        if (state == FileState::Replaced && ReplacedFileHandler()) ReplacedFileHandler()(path);
        LogFailure("using", path, "the file has been removed or replaced since it was opened");
        ForgetMark(path);
        gone = std::move(found->second);
        handles.erase(found);
      }
      file = path;
      timeout = busy_timeout_ms;
      create = create_missing;
    }
    gone.reset();
    auto handle = OpenHandle(file, timeout, create);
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
    impl_->create_missing = CreateMissingDatabase;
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
  if (!translation->is_procedure) {
    const std::shared_ptr<const StatementPlan> plan = PlanOn(*handle, translation->sqlite);
    if (plan->Takes(PlanStep::KeptWholeRead)) {
      StatementRows read = handle->kept_reads.Read(handle->db, InOwnTransaction(*handle), plan->text,
                                                   [&] { return RunRows(*handle, plan->text, {}); });
      return std::make_shared<Recordset>(std::move(read.names), std::move(read.rows));
    }
    return Run(*handle, plan->text, plan->binds);
  }
  const Procedure* procedure = FindProcedure(translation->procedure);
  if (!procedure) DatabaseFailure("unknown procedure");
  ProcedureCall call{*this, translation->arguments, {}};
  // The procedure's answer comes back as a record set of one row, as a call that selects it after
  // the procedure would give it.
  const int32_t answer = (*procedure)(call);
  return std::make_shared<Recordset>(std::vector<std::string>{"RETURN_VALUE"},
                                     std::vector<std::vector<Variant>>{{Variant(answer)}});
}

std::string Connection::PlanOf(std::string_view statement) {
  auto handle = impl_->Current();
  const auto translation = sql::Translate(statement, IsRegisteredProcedure);
  if (translation->is_procedure) return "procedure";
  return DescribePlan(*PlanOn(*handle, translation->sqlite));
}

void Connection::ExecuteScript(std::string_view sqlite_script) {
  Exec(*impl_->Current(), std::string(sqlite_script).c_str());
}

std::shared_ptr<Recordset> Connection::Query(std::string_view sqlite_sql, const std::vector<Variant>& binds) {
  auto handle = impl_->Current();
  return Run(*handle, std::string(sqlite_sql), binds);
}

int64_t Connection::LastInsertRowId() { return sqlite3_last_insert_rowid(impl_->Current()->db); }

int Connection::Changes() { return sqlite3_changes(impl_->Current()->db); }

void Connection::BeginTrans() { Exec(*impl_->Current(), "BEGIN IMMEDIATE"); }

void Connection::CommitTrans() { Exec(*impl_->Current(), "COMMIT"); }

// SQLite ends a transaction by itself on some failures (a full disk, an I/O error), and a handle
// closed because its file is gone took its transaction with it; then there is nothing to roll back.
void Connection::RollbackTrans() {
  std::shared_ptr<ThreadHandle> handle;
  {
    std::lock_guard lock(impl_->mutex);
    if (auto found = impl_->handles.find(std::this_thread::get_id()); found != impl_->handles.end()) {
      handle = found->second;
    }
  }
  if (handle && InOwnTransaction(*handle)) Exec(*handle, "ROLLBACK");
}

sqlite3* Connection::Handle() { return impl_->Current()->db; }

// A scope inside another leaves the outer one's shared reads as they are.
RequestReads::RequestReads() {
  if (request_reads_depth++ > 0) return;
  EndThisThreadsRequestReads();
}

RequestReads::~RequestReads() {
  if (--request_reads_depth > 0) return;
  EndThisThreadsRequestReads();
}

}  // namespace qv::ado

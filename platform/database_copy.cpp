// A consistent copy of a database file through SQLite's online backup, and its quick check.
#include "platform/database_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace qv::ado {
namespace {

namespace fs = std::filesystem;

// How long the copy waits for a writer that holds the database (the server's statements wait as long).
constexpr int kBusyTimeoutMs = 15000;

// One SQLite handle, closed with the scope.
class File {
 public:
  File(const std::string& path, int flags) {
    rc_ = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc_ == SQLITE_OK) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  }
  ~File() { sqlite3_close_v2(db_); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  sqlite3* db() const { return db_; }
  bool opened() const { return rc_ == SQLITE_OK; }
  std::string Error() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc_); }

 private:
  sqlite3* db_ = nullptr;
  int rc_ = SQLITE_OK;
};

void RequireExisting(const std::string& source) {
  if (!fs::exists(source)) throw std::runtime_error("there is no database file " + source);
}

void RequireOpened(const File& file, const std::string& source) {
  if (!file.opened()) throw std::runtime_error("cannot open the database file " + source + ": " + file.Error());
}

void SyncPath(const fs::path& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void BackUpDatabase(const std::string& source, const std::string& target) {
  std::error_code error;
  const fs::path database = fs::weakly_canonical(source, error);
  const fs::path destination = fs::weakly_canonical(target, error);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (destination == fs::path(database.string() + suffix)) {
      throw std::runtime_error("the backup cannot be written over the database file or its journal files (" + target +
                               ")");
    }
  }
  RequireExisting(source);
  const File from(source, SQLITE_OPEN_READWRITE);
  RequireOpened(from, source);
  const fs::path part = target + ".part";
  fs::remove(part, error);
  try {
    {
      File to(part.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      if (!to.opened()) throw std::runtime_error("cannot create " + part.string() + ": " + to.Error());
      // All pages in one step: the source stays in one read transaction, so the copy is the state of
      // one moment while the server's writers go on.
      sqlite3_backup* backup = sqlite3_backup_init(to.db(), "main", from.db(), "main");
      if (!backup) throw std::runtime_error("cannot copy " + source + ": " + to.Error());
      const int stepped = sqlite3_backup_step(backup, -1);
      const int finished = sqlite3_backup_finish(backup);
      if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        throw std::runtime_error("cannot copy " + source + ": " +
                                 sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished));
      }
      // One file: the copy keeps no write-ahead journal beside it.
      if (sqlite3_exec(to.db(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot finish " + part.string() + ": " + to.Error());
      }
    }
    SyncPath(part, O_RDONLY);
    fs::rename(part, target);
    SyncPath(fs::absolute(target).parent_path(), O_RDONLY | O_DIRECTORY);
  } catch (...) {
    fs::remove(part, error);
    throw;
  }
}

std::string QuickCheck(const std::string& source) {
  RequireExisting(source);
  const File file(source, SQLITE_OPEN_READWRITE);
  RequireOpened(file, source);
  sqlite3_stmt* stmt = nullptr;
  if (const int rc = sqlite3_prepare_v2(file.db(), "PRAGMA quick_check(10)", -1, &stmt, nullptr); rc != SQLITE_OK) {
    // A file whose first page is no database's is damaged too; other failures are not the file's.
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return file.Error();
    throw std::runtime_error("cannot read the database file " + source + ": " + file.Error());
  }
  std::string found;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    found += (found.empty() ? "" : "; ") + std::string(line ? line : "");
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) found += (found.empty() ? "" : "; ") + std::string(sqlite3_errstr(rc));
  return found;
}

}  // namespace qv::ado

// First steps of `serve` before any request.
#include "host/startup.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "classes/class_table.h"
#include "database/schema.h"
#include "host/page_pipeline.h"
#include "platform/ado.h"
#include "platform/database_copy.h"
#include "platform/errors.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

// What an earlier start leaves beside the database file: the marker, and the journal files that
// SQLite keeps while the database is open (and after a crash).
void RefuseWhenADatabaseWasHere(const fs::path& folder, const fs::path& database) {
  for (const fs::path& left : {folder / kCreatedMarkerName, fs::path(database.string() + "-wal"),
                               fs::path(database.string() + "-shm")}) {
    if (!fs::exists(left)) continue;
    throw std::runtime_error("the database file " + database.string() + " is missing, but the data folder held one (" +
                             left.string() + " is there): restore the file from a backup, or remove the folder's " +
                             "quelvintorad files to start with an empty database");
  }
}

// SQLite's quick check of the whole file: a damaged page would otherwise show as a record that seems
// missing, with no line in the log.
void RefuseDamagedDatabase(const fs::path& database) {
  const std::string found = ado::QuickCheck(database.string());
  if (found == "ok") return;
  throw std::runtime_error("the database file " + database.string() + " is damaged (SQLite's quick check: " + found +
                           "). Restore it from a backup with the server stopped: copy the backup over " +
                           database.filename().string() + " and remove " + database.filename().string() + "-wal and " +
                           database.filename().string() + "-shm beside it, then start again");
}

// While it lives, opens create a missing database file when `allowed`; never once it is gone.
class FileCreation {
 public:
  explicit FileCreation(bool allowed) { ado::CreateMissingDatabaseFiles(allowed); }
  ~FileCreation() { ado::CreateMissingDatabaseFiles(false); }
  FileCreation(const FileCreation&) = delete;
  FileCreation& operator=(const FileCreation&) = delete;
};

void MarkDatabaseCreated(const fs::path& folder) {
  const fs::path marker = folder / kCreatedMarkerName;
  if (fs::exists(marker)) return;
  std::ofstream out(marker);
  out << "This data folder holds the quelvintorad database. While this file is here, quelvintorad refuses to\n"
         "start without the database file instead of creating an empty one.\n";
  if (!out.flush()) throw std::runtime_error("cannot write " + marker.string());
}

}  // namespace

void PrepareSystem(const std::string& data_folder) {
  fs::create_directories(data_folder);
  ado::ConfigureDataFolder(data_folder, kDatabaseName);
  const fs::path database = ado::DatabaseFilePath(kDatabaseName);
  const bool first_start = !fs::exists(database);
  if (first_start) RefuseWhenADatabaseWasHere(data_folder, database);
  auto connection = std::make_shared<ado::Connection>();
  try {
    const FileCreation creation(first_start);
    connection->Open(std::string("Database=") + kDatabaseName + ";");
  } catch (const PlatformError&) {
    // A file whose first page is damaged does not open as a database: say so and what to do.
    if (!first_start) RefuseDamagedDatabase(database);
    throw;
  }
  // Once it opens (so it can be written), the whole file is checked before anything else reads it.
  if (!first_start) RefuseDamagedDatabase(database);
  database::CreateSchema(*connection);
  connection->Close();
  MarkDatabaseCreated(data_folder);
  database::RegisterProcedures();
  database::RegisterStatementRewrites();
  RegisterComponentClasses();
}

}  // namespace qv::host

// The operator's jobs on a database file that do not go through a Connection: a consistent copy taken
// through SQLite's online backup (beside a server that keeps writing, or without one), and SQLite's
// quick check of a file's structure.
#pragma once
#include <string>

namespace qv::ado {

// Copies the database at `source` into the file `target` as one consistent state: every transaction
// committed before the copy began, none after. The copy is written beside `target` and renamed into
// place once complete, as one file without journal files. Never creates `source`. Throws
// std::runtime_error with a message for the operator.
void BackUpDatabase(const std::string& source, const std::string& target);

// SQLite's quick check of the database at `source` (never created): "ok", or the first problems found.
// Throws std::runtime_error when the file cannot be opened as a database at all.
std::string QuickCheck(const std::string& source);

}  // namespace qv::ado

// Ends the server when its database file is overwritten or replaced under it.
#include "host/database_replaced.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/ado.h"

namespace qv::host {
namespace {

constexpr char kAdvice[] =
    " Its journal files (quelvintorad.db-wal, quelvintorad.db-shm) belong to the file it had open: when the "
    "new file is a restored backup, remove them before the next start. Restore only with the server stopped.\n";
constexpr char kSetAside[] =
    " Its journal, which belongs to the file it had open (the writes since that file's last checkpoint), is set aside "
    "as quelvintorad.db-wal.replaced, so that the next start opens the new file as it is. Restore only with the "
    "server stopped.\n";

void WriteAll(const char* text, size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

// Only async-signal-safe calls: the line is written as it stands and the process ends at once.
void OnSigbus(int) {
  constexpr char kLine[] =
      "quelvintorad: a database file was cut short under the running server (overwritten by a copy?); the server "
      "stops.";
  WriteAll(kLine, sizeof kLine - 1);
  WriteAll(kAdvice, sizeof kAdvice - 1);
  _exit(1);
}

}  // namespace

void EndServerWhenDatabaseIsReplaced() {
  struct sigaction action {};
  action.sa_handler = OnSigbus;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
  // The file found is another's for certain: the journal goes aside (never lost), and its index with it.
  ado::OnReplacedDatabaseFile([](const std::string& path) {
    const std::string line = "quelvintorad: the database file " + path +
                             " was replaced or overwritten under the running server; the server stops.";
    WriteAll(line.data(), line.size());
    const std::string journal = path + "-wal";
    if (rename(journal.c_str(), (journal + ".replaced").c_str()) == 0) {
      unlink((path + "-shm").c_str());
      WriteAll(kSetAside, sizeof kSetAside - 1);
    } else {
      WriteAll(kAdvice, sizeof kAdvice - 1);
    }
    _exit(1);
  });
}

}  // namespace qv::host

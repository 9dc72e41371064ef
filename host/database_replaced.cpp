// Ends the server when its database file is overwritten or replaced under it.
#include "host/database_replaced.h"

#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/ado.h"

namespace qv::host {
namespace {

constexpr char kAdvice[] =
    " Its journal files (quelvintorad.db-wal, quelvintorad.db-shm) belong to the file it had open: when the "
    "new file is a restored backup, remove them before the next start. Restore only with the server stopped.\n";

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
  ado::OnReplacedDatabaseFile([](const std::string& path) {
    const std::string line = "quelvintorad: the database file " + path +
                             " was replaced or overwritten under the running server; the server stops.";
    WriteAll(line.data(), line.size());
    WriteAll(kAdvice, sizeof kAdvice - 1);
    _exit(1);
  });
}

}  // namespace qv::host

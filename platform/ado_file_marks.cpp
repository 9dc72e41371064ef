// The states that this process's own writes left its database files in.
#include "platform/ado_file_marks.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

namespace qv::ado {
namespace {

// An entry can hold a handle count without a recorded state, when stat failed at the open or after
// ForgetMark. The inode, size and time mean something only while recorded is true.
struct Mark {
  int handles = 0;
  int checkpoints = 0;  // under way
  bool recorded = false;
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};
};

struct Marks {
  std::mutex mutex;
  std::unordered_map<std::string, Mark> by_path;
};

Marks& TheMarks() {
  static Marks* marks = new Marks();  // never destroyed: handles may close while the program exits
  return *marks;
}

void Record(Mark& mark, const struct stat& file) {
  mark.recorded = true;
  mark.inode = file.st_ino;
  mark.size = file.st_size;
  mark.changed = file.st_mtim;
}

}  // namespace

// Later opens keep the first recorded state. Recording again would take a file copied over
// meanwhile for the process's own.
void MarkOpened(const std::string& path) {
  struct stat file {};
  const bool found = stat(path.c_str(), &file) == 0;
  Marks& marks = TheMarks();
  std::lock_guard lock(marks.mutex);
  Mark& mark = marks.by_path[path];
  ++mark.handles;
  if (!mark.recorded && found) Record(mark, file);
}

void MarkClosed(const std::string& path) {
  Marks& marks = TheMarks();
  std::lock_guard lock(marks.mutex);
  auto found = marks.by_path.find(path);
  if (found != marks.by_path.end() && --found->second.handles <= 0) marks.by_path.erase(found);
}

namespace {
// Nanoseconds count too, so an overwrite of equal size within the same second still differs if its
// time does.
bool Matches(const Mark& mark, const struct stat& file) {
  return file.st_ino == mark.inode && file.st_size == mark.size && file.st_mtim.tv_sec == mark.changed.tv_sec &&
         file.st_mtim.tv_nsec == mark.changed.tv_nsec;
}
}  // namespace

// The mutex is free while the checkpoint runs, so other threads can still ask for states. The
// raised count makes them see Same while the file is half written. With nothing recorded
// beforehand, nothing is recorded afterwards either.
void CheckpointMarked(const std::string& path, const std::function<void()>& checkpoint) {
  Marks& marks = TheMarks();
  bool was_same = false;
  {
    struct stat file {};
    const bool found = stat(path.c_str(), &file) == 0;
    std::lock_guard lock(marks.mutex);
    Mark& mark = marks.by_path[path];
    was_same = found && mark.recorded && Matches(mark, file);
    ++mark.checkpoints;
  }
  checkpoint();
  struct stat file {};
  const bool found = stat(path.c_str(), &file) == 0;
  std::lock_guard lock(marks.mutex);
  Mark& mark = marks.by_path[path];
  --mark.checkpoints;
  // A file changed by another before the checkpoint keeps the mark that tells so.
  if (found && was_same) Record(mark, file);
}

// The stat comes first, so a missing file is Removed even without a mark or during a checkpoint.
FileState StateAgainstMark(const std::string& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) return FileState::Removed;
  Marks& marks = TheMarks();
  std::lock_guard lock(marks.mutex);
  const auto found = marks.by_path.find(path);
  if (found == marks.by_path.end() || !found->second.recorded || found->second.checkpoints > 0) return FileState::Same;
  return Matches(found->second, file) ? FileState::Same : FileState::Replaced;
}

// The entry stays because its handle count is still needed by MarkClosed. Until an open records
// again, an existing file counts as Same.
void ForgetMark(const std::string& path) {
  Marks& marks = TheMarks();
  std::lock_guard lock(marks.mutex);
  if (auto found = marks.by_path.find(path); found != marks.by_path.end()) found->second.recorded = false;
}

}  // namespace qv::ado

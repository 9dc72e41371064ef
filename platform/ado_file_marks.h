// What this process knows of each open database file: the state (file, size, time of change) that its
// own writes left. In the write-ahead journal mode only a checkpoint writes the database file, and
// the process runs its checkpoints through CheckpointMarked, so a file whose state differs from its
// mark was replaced or overwritten by another (a backup copied over it).
#pragma once
#include <functional>
#include <string>

namespace qv::ado {

enum class FileState { Same, Removed, Replaced };

// A handle on the file opened: the first records the file's state as it is now.
void MarkOpened(const std::string& path);
// A handle closed (its close run through CheckpointMarked, since the last one checkpoints): with the
// last, the mark goes, and a later open records anew.
void MarkClosed(const std::string& path);
// Runs `checkpoint` on the file and records the state it leaves; meanwhile the file counts as Same.
void CheckpointMarked(const std::string& path, const std::function<void()>& checkpoint);
// The file against its mark: gone from its path, another file or one overwritten in place (another
// size or time of change), or the same.
FileState StateAgainstMark(const std::string& path);
// Forgets the mark, so that the next open records the file found then.
void ForgetMark(const std::string& path);

}  // namespace qv::ado

// The lock that makes one server the only one on its data folder: an exclusive lock on the folder
// itself (its directory), held while the server runs. A second server opens the same folder, so it
// finds the lock however the folder's files are removed or replaced meanwhile; the system releases
// it when the process ends, however it ends, so a crash leaves no stale lock behind.
#pragma once
#include <string>

namespace qv::host {

class DataFolderLock {
 public:
  // Takes the lock of the folder, creating the folder when missing; throws std::runtime_error with a message for the
  // operator when another process holds it or the folder cannot be opened.
  explicit DataFolderLock(const std::string& data_folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace qv::host

// The data folder's lock, an flock on its directory.
#include "host/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace qv::host {

// Opens the directory itself and takes an exclusive flock on that descriptor, which fd_ keeps open
// until the destructor closes it and so drops the lock.
DataFolderLock::DataFolderLock(const std::string& data_folder) {
  std::filesystem::create_directories(data_folder);
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the lock
  // on.
  fd_ = open(data_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open the data folder " + data_folder + ": " + std::strerror(errno));
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno; closed here because a throwing constructor runs
    // no destructor.
    const int error = errno;
    close(fd_);
    if (error == EWOULDBLOCK) {
      throw std::runtime_error("another quelvintorad server is using the data folder " + data_folder +
                               "; stop it first or give this one another --data folder");
    }
    throw std::runtime_error("cannot lock the data folder " + data_folder + ": " + std::strerror(error));
  }
}

DataFolderLock::~DataFolderLock() { close(fd_); }

}  // namespace qv::host

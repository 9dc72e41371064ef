// The shell and file-system stand-ins, answered from /proc/cpuinfo, uname, the process environment,
// a walk of the folder, stat and statvfs.
#include "platform/shell_stand_ins.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// Takes the first matching line, since the file repeats it for each processor; a file that cannot
// be opened fails the first read and gives the empty text.
std::string ProcessorModelName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    size_t colon = line.find(':');
    if (colon != std::string::npos) return Trim(line.substr(colon + 1));
  }
  return "";
}

std::string SystemNameAndRelease() {
  utsname names{};
  if (uname(&names) != 0) return "";
  return std::string(names.sysname) + " " + names.release;
}

}  // namespace

std::string ShellEnvironment::Item(std::string_view name) const {
  if (EqualsNoCase(name, "PROCESSOR_IDENTIFIER")) return ProcessorModelName();
  if (EqualsNoCase(name, "NUMBER_OF_PROCESSORS")) {
    // The library returns 0 when it cannot tell the count, which becomes the empty text rather
    // than "0".
    unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? "" : std::to_string(count);
  }
  if (EqualsNoCase(name, "OS")) return SystemNameAndRelease();
  // getenv needs a terminated string, which a string_view does not promise, hence the copy. Unlike
  // the three names above, this lookup is case-sensitive.
  const char* value = std::getenv(std::string(name).c_str());
  return value ? value : "";
}

std::shared_ptr<ShellEnvironment> ShellObject::Environment(std::string_view kind) const {
  return std::make_shared<ShellEnvironment>();
}

double FileSystemFolder::Size() const {
  uintmax_t total = 0;
  std::error_code error;
  // A folder that cannot be opened sets the error and yields 0; an error while advancing ends the
  // walk with the total so far.
  fs::recursive_directory_iterator it(path_, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Kept apart from the walk's error, so a file that vanishes midway is skipped without ending
    // the loop.
    std::error_code entry_error;
    // is_regular_file looks through a link to its target, so links need their own test.
    if (it->is_regular_file(entry_error) && !it->is_symlink(entry_error)) {
      uintmax_t size = it->file_size(entry_error);
      if (!entry_error) total += size;
    }
  }
  return static_cast<double>(total);
}

// The highest ancestor on the same device as the folder is where its file system is mounted.
std::string FileSystemFolder::Drive() const {
  std::error_code error;
  // Resolves links and relative parts first, so that each parent_path below is a real ancestor.
  fs::path path = fs::canonical(path_, error);
  if (error) return "";
  struct stat here {};
  if (stat(path.c_str(), &here) != 0) return "";
  // Stops at "/", which has no relative part. With a mount at /srv/data, /srv/data/files climbs
  // one step and stops, because /srv is on another device.
  while (path.has_relative_path()) {
    fs::path parent = path.parent_path();
    struct stat above {};
    if (stat(parent.c_str(), &above) != 0 || above.st_dev != here.st_dev) break;
    path = parent;
  }
  return path.string();
}

double FileSystemDrive::AvailableSpace() const {
  struct statvfs info {};
  if (statvfs(path_.c_str(), &info) != 0) return 0;
  // Blocks times block size: 1000 blocks of 4096 give 4096000. Converting before multiplying
  // avoids integer overflow.
  return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

std::shared_ptr<FileSystemFolder> FileSystemObject::GetFolder(std::string_view path) const {
  std::error_code error;
  // With an error code the test returns false instead of throwing, so a missing path and a plain
  // file both raise the PlatformError.
  if (!fs::is_directory(fs::path(path), error)) {
    throw PlatformError(ErrorCode::InvalidProcedureCall, "path not found: " + std::string(path));
  }
  return std::make_shared<FileSystemFolder>(std::string(path));
}

std::shared_ptr<FileSystemDrive> FileSystemObject::GetDrive(std::string_view drive) const {
  std::error_code error;
  if (!fs::exists(fs::path(drive), error)) {
    throw PlatformError(ErrorCode::InvalidProcedureCall, "drive not found: " + std::string(drive));
  }
  return std::make_shared<FileSystemDrive>(std::string(drive));
}

}  // namespace qv

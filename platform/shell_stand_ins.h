// Stand-ins for the shell object ("WScript.Shell") and the file-system object
// ("Scripting.FileSystemObject"), reduced to what the system-information helper reads: environment
// values, the size of a folder, the mount that holds it and the free space there.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/com.h"

namespace qv {

// The system environment: "PROCESSOR_IDENTIFIER" (the processor's model name),
// "NUMBER_OF_PROCESSORS", "OS" (system name and release), else the process environment.
class ShellEnvironment : public Object {
 public:
  // The value, or the empty text when there is none.
  std::string Item(std::string_view name) const;
};

class ShellObject : public Object {
 public:
  // Every kind ("SYSTEM", "PROCESS", ...) gives the same environment: the machine has one.
  std::shared_ptr<ShellEnvironment> Environment(std::string_view kind) const;
};

class FileSystemFolder : public Object {
 public:
  explicit FileSystemFolder(std::string path) : path_(std::move(path)) {}
  // Bytes of the regular files below the folder, recursively; links are not followed.
  double Size() const;
  // The mount point of the file system that holds the folder.
  std::string Drive() const;

 private:
  std::string path_;
};

class FileSystemDrive : public Object {
 public:
  explicit FileSystemDrive(std::string path) : path_(std::move(path)) {}
  // Bytes free to an unprivileged user.
  double AvailableSpace() const;

 private:
  std::string path_;
};

class FileSystemObject : public Object {
 public:
  // InvalidProcedureCall when the path is not a folder.
  std::shared_ptr<FileSystemFolder> GetFolder(std::string_view path) const;
  // Any path on the drive; InvalidProcedureCall when it does not exist.
  std::shared_ptr<FileSystemDrive> GetDrive(std::string_view drive) const;
};

}  // namespace qv

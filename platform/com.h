// The class factory: creatable classes by ProgID ("Quelvintorad.<COM name>", case-insensitive), with the
// fixed class and interface identifiers of each, plus the platform's own ADODB, WScript.Shell and
// Scripting.FileSystemObject stand-ins. Also the base class of every object and the live-object count.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/variant.h"

namespace qv {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  // Objects alive in the process (what DllCanUnloadNow asks).
  static long LiveCount();
};

struct ClassInfo {
  std::string prog_id;      // "Quelvintorad.Fun", "ADODB.Connection"
  std::string class_id;     // fixed "{........-....-....-....-............}"
  std::string interface_id; // the dispatch interface "_<COM name>"; empty for platform classes
  std::string threading_model = "Apartment";
  std::function<ObjectRef()> create;  // empty once the class is unregistered: creation fails
};

class ClassFactory {
 public:
  static ClassFactory& Instance();
  // Adds or replaces the entry of the ProgID (compared without regard to case).
  void Register(ClassInfo info);
  const ClassInfo* Find(std::string_view prog_id) const;
  // Creates an object; PlatformError CannotCreateObject when the ProgID is unknown or not built.
  ObjectRef Create(std::string_view prog_id) const;

 private:
  struct Impl;
  ClassFactory();
  std::shared_ptr<Impl> impl_;
};

// Creates by ProgID and casts; PlatformError TypeMismatch when the object is not a T.
template <class T>
std::shared_ptr<T> CreateObjectAs(std::string_view prog_id) {
  auto object = std::dynamic_pointer_cast<T>(ClassFactory::Instance().Create(prog_id));
  if (!object) {
    throw PlatformError(ErrorCode::TypeMismatch, "type mismatch: " + std::string(prog_id));
  }
  return object;
}

// Registers the platform's own classes: ADODB.Connection, ADODB.Recordset, ADODB.Command,
// WScript.Shell and Scripting.FileSystemObject. Only the first call registers.
void RegisterPlatformClasses();

}  // namespace qv

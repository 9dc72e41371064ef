// The class factory (ProgIDs without regard to case), the platform's own class entries and the
// live-object count of Object.
#include "platform/com.h"

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "platform/ado.h"
#include "platform/errors.h"
#include "platform/shell_stand_ins.h"
#include "platform/text.h"

namespace qv {

namespace {
// Creates objects by ProgID from a table of creator functions and counts the Object instances
// alive. Register fills the table under an exclusive lock, while Find and Create look entries up
// under a shared one, with the lowercased ProgID as key throughout. RegisterPlatformClasses goes
// through the same Register, so its ProgIDs stay unknown to Create until they have been
// registered.
std::atomic<long> live_objects{0};
}  // namespace

// Relaxed order is enough: the count must not lose updates, but no other data is published through
// it.
Object::Object() { live_objects.fetch_add(1, std::memory_order_relaxed); }
Object::~Object() { live_objects.fetch_sub(1, std::memory_order_relaxed); }
long Object::LiveCount() { return live_objects.load(std::memory_order_relaxed); }

struct ClassFactory::Impl {
  mutable std::shared_mutex mutex;
  std::map<std::string, ClassInfo, std::less<>> classes;  // by lowercased ProgID
};

ClassFactory::ClassFactory() : impl_(std::make_shared<Impl>()) {}

ClassFactory& ClassFactory::Instance() {
  // Built on the first call, so registration code that runs during static initialization already
  // finds a factory.
  static ClassFactory factory;
  return factory;
}

void ClassFactory::Register(ClassInfo info) {
  // The key is taken before info is moved into the map.
  std::string key = LCase(info.prog_id);
  std::unique_lock lock(impl_->mutex);
  impl_->classes.insert_or_assign(std::move(key), std::move(info));
}

// The entry stays where it is until its ProgID is registered again.
const ClassInfo* ClassFactory::Find(std::string_view prog_id) const {
  std::shared_lock lock(impl_->mutex);
  auto it = impl_->classes.find(LCase(prog_id));
  return it == impl_->classes.end() ? nullptr : &it->second;
}

ObjectRef ClassFactory::Create(std::string_view prog_id) const {
  // A copy of the creator, so a Register that replaces the entry meanwhile cannot destroy the
  // function while it runs.
  std::function<ObjectRef()> create;
  {
    std::shared_lock lock(impl_->mutex);
    auto it = impl_->classes.find(LCase(prog_id));
    if (it != impl_->classes.end()) create = it->second.create;
  }
  // Created outside the lock: a constructor may create further objects through the factory.
  ObjectRef object = create ? create() : nullptr;
  // An unknown ProgID, an entry with an empty creator and a creator that returns null all end
  // here.
  if (!object) {
    throw PlatformError(ErrorCode::CannotCreateObject,
                        "cannot create object: " + std::string(prog_id));
  }
  return object;
}

void RegisterPlatformClasses() {
  static std::once_flag once;
  // Concurrent callers wait until the entries are in; later calls do not overwrite an entry
  // replaced since.
  std::call_once(once, [] {
    auto add = [](std::string prog_id, std::string class_id, std::function<ObjectRef()> create) {
      // interface_id stays empty and threading_model keeps its default.
      ClassInfo info;
      info.prog_id = std::move(prog_id);
      info.class_id = std::move(class_id);
      info.create = std::move(create);
      ClassFactory::Instance().Register(std::move(info));
    };
    add("ADODB.Connection", "{312666B6-87BF-425C-A6B8-C1E8DEDF53DB}",
        [] { return std::make_shared<ado::Connection>(); });
    add("ADODB.Recordset", "{932128B6-87A5-4BDE-BDC3-750A005F6059}", [] {
      return std::make_shared<ado::Recordset>(std::vector<std::string>{},
                                              std::vector<std::vector<Variant>>{});
    });
    add("ADODB.Command", "{F871A55A-C3B0-45CF-8230-ED9F7DD11AEB}",
        [] { return std::make_shared<ado::Command>(); });
    add("WScript.Shell", "{24B4BBC3-031A-4234-B5E8-42933E0282D8}",
        [] { return std::make_shared<ShellObject>(); });
    add("Scripting.FileSystemObject", "{25525CF6-6B42-4F3B-9275-69B537C3FD44}",
        [] { return std::make_shared<FileSystemObject>(); });
  });
}

}  // namespace qv

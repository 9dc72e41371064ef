// The registry of database procedures: C++ functions that procedure statements and stored-procedure
// commands call by name (without regard to case).
#include <map>
#include <mutex>

#include "platform/ado.h"
#include "platform/text.h"

namespace qv::ado {
namespace {

std::string Key(std::string_view name) { return LCase(name); }

std::string_view WithoutAt(std::string_view name) {
  return !name.empty() && name.front() == '@' ? name.substr(1) : name;
}

struct Registry {
  std::mutex mutex;
  // A std::map keeps the address of each procedure stable while others are added.
  std::map<std::string, Procedure, std::less<>> procedures;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Variant ProcedureCall::Arg(std::string_view name) const {
  const std::string_view wanted = WithoutAt(name);
  for (const auto& [argument, value] : arguments) {
    if (EqualsNoCase(WithoutAt(argument), wanted)) return value;
  }
  return {};
}

void RegisterProcedure(std::string name, Procedure procedure) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.procedures[Key(name)] = std::move(procedure);
}

const Procedure* FindProcedure(std::string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.procedures.find(Key(name));
  return found == registry.procedures.end() ? nullptr : &found->second;
}

}  // namespace qv::ado

// Kernel: one object field per class; a field that holds nothing creates its object when read.
#include "frame/kernel.h"

#include "frame/global.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

// Finds objects by COM name: FieldIndex turns a name, in any letter case, into its position in
// FieldNames, and Get and Set use that position in fields_. The names also complete the class
// names given to the class factory, so changing an entry changes both the lookup and the class
// created.
const std::vector<std::string>& Kernel::FieldNames() {
  static const std::vector<std::string> names = {
      "Client", "DataBase", "Finance", "interface", "JobOrder", "Maintenance", "Product", "Provider",
      "Purchase", "Seller", "Vendition", "Login", "Member", "Fun", "Prepare"};
  return names;
}

namespace {
size_t FieldIndex(std::string_view field) {
  const auto& names = Kernel::FieldNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (EqualsNoCase(names[i], field)) return i;
  }
  throw PlatformError(ErrorCode::InvalidProcedureCall, "unknown Kernel field");
}
}  // namespace

Kernel::Kernel() : fields_(FieldNames().size()) { TakeRequestContext(); }

Kernel::~Kernel() { ClearRequestContext(); }

ObjectRef Kernel::Get(std::string_view field) {
  const size_t index = FieldIndex(field);
  // The new object is stored before it is returned, so later reads share it. Setting a null
  // reference makes the next read create another.
  if (!fields_[index]) {
    fields_[index] = ClassFactory::Instance().Create("Quelvintorad." + FieldNames()[index]);
  }
  return fields_[index];
}

void Kernel::Set(std::string_view field, ObjectRef object) { fields_[FieldIndex(field)] = std::move(object); }

}  // namespace qv

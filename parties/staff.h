// StaffRecord: what sellers and maintenance men share. The two classes have the same fields, tests,
// statements and order of steps, and differ only in their table and the word that names them in
// their messages.
#pragma once
#include <string_view>

#include "frame/entity.h"

namespace qv {

struct StaffWords {
  std::string_view table;  // "Seller", "MaintenanceMan"
  std::string_view word;   // "销售员", "维修员"
  FieldRule name;          // the name's messages carry the word too
};

class StaffRecord : public Entity {
 protected:
  StaffRecord() = default;

  void AssignId(const Variant& v);
  void AssignName(const Variant& v, const StaffWords& words);
  void AssignTel(const Variant& v);
  void AssignMobile(const Variant& v);
  void AssignRemark(const Variant& v);

  void AddStaff(const StaffWords& words);
  void DelStaff(const StaffWords& words);
  void ModifiStaff(const StaffWords& words);
  Variant ShowStaff(const StaffWords& words);
  Variant StaffList(const StaffWords& words);

  Variant id_, name_, tel_, mobile_, remark_;

 private:
  CountCheck Existence(const StaffWords& words) const;
};

}  // namespace qv

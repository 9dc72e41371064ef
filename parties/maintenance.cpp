// Maintenance: the table and words of the maintenance men.
#include "parties/maintenance.h"

namespace qv {

namespace {
// Ties the maintenance men to the logic they share with the sellers. Setters and actions forward
// to StaffRecord, and those that need a table, a word or a name rule pass this constant. A read
// keeps the returned data in its Arr_ member.
const StaffWords kMaintenanceMan{"MaintenanceMan", "维修员",
                                 RequiredTextRule(60, "请填写维修员姓名",
                                                  R"(维修员姓名含有['"-!=;:()@%*+/\-]等非法字符!请重新填写)",
                                                  "名称的长度不能大于60字节", Stored::Trimmed)};
}  // namespace

void Maintenance::Maintenance_ID(const Variant& v) { AssignId(v); }
void Maintenance::Maintenance_Name(const Variant& v) { AssignName(v, kMaintenanceMan); }
void Maintenance::Maintenance_Tel(const Variant& v) { AssignTel(v); }
void Maintenance::Maintenance_Mobile(const Variant& v) { AssignMobile(v); }
void Maintenance::Maintenance_Remark(const Variant& v) { AssignRemark(v); }

void Maintenance::AddMaintenance() { AddStaff(kMaintenanceMan); }
void Maintenance::DelMaintenance() { DelStaff(kMaintenanceMan); }
void Maintenance::ModifiMaintenance() { ModifiStaff(kMaintenanceMan); }
// Besides returning the row, ShowStaff loads the staff fields, which the change form reads through
// the getters.
void Maintenance::ShowMaintenance() { Arr_Maintenance = ShowStaff(kMaintenanceMan); }
void Maintenance::MaintenanceList() { Arr_MaintenanceList = StaffList(kMaintenanceMan); }

}  // namespace qv

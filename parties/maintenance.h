// Maintenance (COM name "Maintenance"): the maintenance men (service technicians) in the table
// MaintenanceMan. Its writes clear the job order lookup cache so that the order pages offer the
// change at once.
#pragma once
#include "parties/staff.h"

namespace qv {

class Maintenance : public StaffRecord {
 public:
  Variant Arr_Maintenance;      // the row ShowMaintenance loaded
  Variant Arr_MaintenanceList;  // the page MaintenanceList loaded

  void Maintenance_ID(const Variant& v);
  const Variant& Maintenance_ID() const { return id_; }
  void Maintenance_Name(const Variant& v);
  const Variant& Maintenance_Name() const { return name_; }
  void Maintenance_Tel(const Variant& v);
  const Variant& Maintenance_Tel() const { return tel_; }
  void Maintenance_Mobile(const Variant& v);
  const Variant& Maintenance_Mobile() const { return mobile_; }
  void Maintenance_Remark(const Variant& v);
  const Variant& Maintenance_Remark() const { return remark_; }

  void AddMaintenance();
  void DelMaintenance();
  void ModifiMaintenance();
  void ShowMaintenance();
  void MaintenanceList();
};

}  // namespace qv

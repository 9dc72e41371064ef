// MaintenanceMan.asp: the maintenance man list (no Action), the add form (Add), the change form
// (Modifi), and the writes: SaveAdd, ModifiSave (the id from the query key "Id") and Del (the id from
// "ID").
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "parties/maintenance.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "MaintenanceMan.asp";

void AssignMaintenanceForm(const Request& request, Maintenance& man) {
  AssignPostedFields(request, {{"Name", [&](const Variant& v) { man.Maintenance_Name(v); }},
                               {"Tel", [&](const Variant& v) { man.Maintenance_Tel(v); }},
                               {"Mobile", [&](const Variant& v) { man.Maintenance_Mobile(v); }},
                               {"Remark", [&](const Variant& v) { man.Maintenance_Remark(v); }}});
}

void AddMaintenanceMan(Request& request, Response&) {
  auto man = CreateRecord<Maintenance>("Quelvintorad.Maintenance", kPage);
  AssignMaintenanceForm(request, *man);
  man->AddMaintenance();
}

void ChangeMaintenanceMan(Request& request, Response&) {
  auto man = CreateRecord<Maintenance>("Quelvintorad.Maintenance", kPage);
  man->Maintenance_ID(request.QueryString("Id"));
  AssignMaintenanceForm(request, *man);
  man->ModifiMaintenance();
}

void DeleteMaintenanceMan(Request& request, Response&) {
  auto man = CreateRecord<Maintenance>("Quelvintorad.Maintenance", kPage);
  man->Maintenance_ID(request.QueryString("ID"));
  man->DelMaintenance();
}
}  // namespace

PageActions MaintenanceManActions() {
  return {Shows(&InterFace::MaintenanceMan_List),
          {{"Add", Shows(&InterFace::MaintenanceMan_Add), kShows},
           {"SaveAdd", AddMaintenanceMan, kWrites},
           {"Modifi", Shows(&InterFace::MaintenanceMan_Modifi), kShows},
           {"ModifiSave", ChangeMaintenanceMan, kWrites},
           {"Del", DeleteMaintenanceMan, kWrites}}};
}

}  // namespace qv::host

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
}  // namespace

void MaintenanceManPage(Request& request, Response& response) {
  switch (ActionOf(request)) {
    case RecordAction::SaveAdd: {
      auto man = CreateObjectAs<Maintenance>("Quelvintorad.Maintenance");
      man->FileNames(kPage);
      AssignMaintenanceForm(request, *man);
      man->AddMaintenance();
      return;
    }
    case RecordAction::ModifiSave: {
      auto man = CreateObjectAs<Maintenance>("Quelvintorad.Maintenance");
      man->FileNames(kPage);
      man->Maintenance_ID(request.QueryString("Id"));
      AssignMaintenanceForm(request, *man);
      man->ModifiMaintenance();
      return;
    }
    case RecordAction::Del: {
      auto man = CreateObjectAs<Maintenance>("Quelvintorad.Maintenance");
      man->FileNames(kPage);
      man->Maintenance_ID(request.QueryString("ID"));
      man->DelMaintenance();
      return;
    }
    case RecordAction::Add: return WriteRecordPage(response, [](InterFace& page) { page.MaintenanceMan_Add(); });
    case RecordAction::Modifi:
      return WriteRecordPage(response, [](InterFace& page) { page.MaintenanceMan_Modifi(); });
    case RecordAction::List: return WriteRecordPage(response, [](InterFace& page) { page.MaintenanceMan_List(); });
  }
}

}  // namespace qv::host

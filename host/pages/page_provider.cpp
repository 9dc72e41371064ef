// Provider.asp: the provider list (no Action), the add form (Add), the change form (Modifi; its links
// are relative, so this page serves it), and the writes: SaveAdd, ModifiSave and Del (the id from the
// query key "ID").
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "parties/provider.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Provider.asp";

void AssignProviderForm(const Request& request, Provider& provider) {
  AssignPostedFields(request, {{"Name", [&](const Variant& v) { provider.Provider_Name(v); }},
                               {"Address", [&](const Variant& v) { provider.Provider_Address(v); }},
                               {"Tel", [&](const Variant& v) { provider.Provider_Tel(v); }},
                               {"Fax", [&](const Variant& v) { provider.Provider_Fax(v); }},
                               {"Mobile", [&](const Variant& v) { provider.Provider_Mobile(v); }},
                               {"Remark", [&](const Variant& v) { provider.Provider_Remark(v); }}});
}
}  // namespace

void ProviderPage(Request& request, Response& response) {
  switch (ActionOf(request)) {
    case RecordAction::SaveAdd: {
      auto provider = CreateObjectAs<Provider>("Quelvintorad.Provider");
      provider->FileNames(kPage);
      AssignProviderForm(request, *provider);
      provider->AddProvider();
      return;
    }
    case RecordAction::ModifiSave: {
      auto provider = CreateObjectAs<Provider>("Quelvintorad.Provider");
      provider->FileNames(kPage);
      provider->Provider_Id(request.QueryString("ID"));
      AssignProviderForm(request, *provider);
      provider->ModifiProvider();
      return;
    }
    case RecordAction::Del: {
      auto provider = CreateObjectAs<Provider>("Quelvintorad.Provider");
      provider->FileNames(kPage);
      provider->Provider_Id(request.QueryString("ID"));
      provider->DelProvider();
      return;
    }
    case RecordAction::Add: return WriteRecordPage(response, [](InterFace& page) { page.Provider_Add(); });
    case RecordAction::Modifi: return WriteRecordPage(response, [](InterFace& page) { page.Provider_Modifi(); });
    case RecordAction::List: return WriteRecordPage(response, [](InterFace& page) { page.Provider_List(); });
  }
}

}  // namespace qv::host

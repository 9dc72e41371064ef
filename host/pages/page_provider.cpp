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

void AddProvider(Request& request, Response&) {
  auto provider = CreateRecord<Provider>("Quelvintorad.Provider", kPage);
  AssignProviderForm(request, *provider);
  provider->AddProvider();
}

void ChangeProvider(Request& request, Response&) {
  auto provider = CreateRecord<Provider>("Quelvintorad.Provider", kPage);
  provider->Provider_Id(request.QueryString("ID"));
  AssignProviderForm(request, *provider);
  provider->ModifiProvider();
}

void DeleteProvider(Request& request, Response&) {
  auto provider = CreateRecord<Provider>("Quelvintorad.Provider", kPage);
  provider->Provider_Id(request.QueryString("ID"));
  provider->DelProvider();
}
}  // namespace

PageActions ProviderActions() {
  return {Shows(&InterFace::Provider_List),
          {{"Add", Shows(&InterFace::Provider_Add), kShows},
           {"SaveAdd", AddProvider, kWrites},
           {"Modifi", Shows(&InterFace::Provider_Modifi), kShows},
           {"ModifiSave", ChangeProvider, kWrites},
           {"Del", DeleteProvider, kWrites}}};
}

}  // namespace qv::host

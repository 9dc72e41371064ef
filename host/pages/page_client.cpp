// Client.asp: the client list with its search form (no Action), the add form (Add), the change form
// (Modifi), and the client writes: SaveAdd, ModifiSave (the id from the query key "Id") and Del (the
// id from "ID").
#include "host/pages/client_search.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "parties/client.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Client.asp";

// The form's fields in the order of the form.
void AssignClientForm(const Request& request, Client& client) {
  AssignPostedFields(request, {{"Name", [&](const Variant& v) { client.Client_Name(v); }},
                               {"Address", [&](const Variant& v) { client.Client_Address(v); }},
                               {"Tel", [&](const Variant& v) { client.Client_Tel(v); }},
                               {"Fax", [&](const Variant& v) { client.Client_Fax(v); }},
                               {"Mobile", [&](const Variant& v) { client.Client_Mobile(v); }},
                               {"Seller", [&](const Variant& v) { client.Client_SellerId(v); }},
                               {"MaintenanceMan", [&](const Variant& v) { client.Client_MMId(v); }}});
}
}  // namespace

void ClientPage(Request& request, Response& response) {
  switch (ActionOf(request)) {
    case RecordAction::SaveAdd: {
      auto client = CreateObjectAs<Client>("Quelvintorad.Client");
      client->FileNames(kPage);
      AssignClientForm(request, *client);
      client->AddClient();
      return;
    }
    case RecordAction::ModifiSave: {
      auto client = CreateObjectAs<Client>("Quelvintorad.Client");
      client->FileNames(kPage);
      client->Client_Id(request.QueryString("Id"));
      AssignClientForm(request, *client);
      client->ModifiClient();
      return;
    }
    case RecordAction::Del: {
      auto client = CreateObjectAs<Client>("Quelvintorad.Client");
      client->FileNames(kPage);
      client->Client_Id(request.QueryString("ID"));
      client->DelClient();
      return;
    }
    case RecordAction::Add: return WriteRecordPage(response, [](InterFace& page) { page.Client_Add(); });
    case RecordAction::Modifi: return WriteRecordPage(response, [](InterFace& page) { page.Client_Modifi(); });
    case RecordAction::List:
      return WriteRecordPage(response, [&](InterFace& page) { page.Client_List(ClientSearchFilter(request)); });
  }
}

}  // namespace qv::host

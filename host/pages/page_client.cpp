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

void AddClient(Request& request, Response&) {
  auto client = CreateRecord<Client>("Quelvintorad.Client", kPage);
  AssignClientForm(request, *client);
  client->AddClient();
}

void ChangeClient(Request& request, Response&) {
  auto client = CreateRecord<Client>("Quelvintorad.Client", kPage);
  client->Client_Id(request.QueryString("Id"));
  AssignClientForm(request, *client);
  client->ModifiClient();
}

void DeleteClient(Request& request, Response&) {
  auto client = CreateRecord<Client>("Quelvintorad.Client", kPage);
  client->Client_Id(request.QueryString("ID"));
  client->DelClient();
}

void ListClients(Request& request, Response& response) {
  WriteRecordPage(response, [&](InterFace& page) { page.Client_List(ClientSearchFilter(request)); });
}
}  // namespace

PageActions ClientActions() {
  return {ListClients,
          {{"Add", Shows(&InterFace::Client_Add), kShows},
           {"SaveAdd", AddClient, kWrites},
           {"Modifi", Shows(&InterFace::Client_Modifi), kShows},
           {"ModifiSave", ChangeClient, kWrites},
           {"Del", DeleteClient, kWrites}}};
}

}  // namespace qv::host

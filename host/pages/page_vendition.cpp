// Vendition.Asp: the sales. No Action (or the pager's): the list; "Add": the sales order form;
// "SaveAdd": the add, with the posted fields assigned in the order of the form and the posted product
// rows built into the product list text; "ShowVendition": one sale; "ChangeState": marks the sale of
// the query key "Id" paid.
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "platform/text.h"
#include "trade/product_list.h"
#include "trade/vendition.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Vendition.Asp";

void AddSale(const Request& request) {
  auto sale = CreateObjectAs<Vendition>("Quelvintorad.Vendition");
  sale->FileNames(kPage);
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { sale->Vendition_Coding(v); }},
                               {"Orderdate", [&](const Variant& v) { sale->Vendition_Date(v); }},
                               {"ClientName", [&](const Variant& v) { sale->Vendition_Client(v); }},
                               {"Stock", [&](const Variant& v) { sale->Vendition_StockID(v); }},
                               {"SellerId", [&](const Variant& v) { sale->Vendition_SellerID(v); }},
                               {"State", [&](const Variant& v) { sale->Vendition_State(v); }},
                               {"Remark", [&](const Variant& v) { sale->Vendition_Remark(v); }},
                               {"OrderTotal", [&](const Variant& v) { sale->Vendition_Total(v); }},
                               {"Mode", [&](const Variant& v) { sale->Vendition_PayMode(v); }}});
  sale->Vendition_ProductList(Variant(ProductListFromForm(request, database::ProductRowShape::Priced)));
  sale->Vendition_Add();
}

void MarkPaid(const Request& request) {
  auto sale = CreateObjectAs<Vendition>("Quelvintorad.Vendition");
  sale->FileNames(kPage);
  sale->Vendition_ID(request.QueryString("Id"));
  sale->ChangeState();
}
}  // namespace

std::vector<std::string> VenditionWriteActions() { return {"SaveAdd", "ChangeState"}; }

void VenditionPage(Request& request, Response& response) {
  const std::string action = request.QueryString("Action").Text();
  if (EqualsNoCase(action, "SaveAdd")) return AddSale(request);
  if (EqualsNoCase(action, "ChangeState")) return MarkPaid(request);
  if (EqualsNoCase(action, "Add")) return WriteRecordPage(response, [](InterFace& page) { page.Vendition_Add(); });
  if (EqualsNoCase(action, "ShowVendition")) {
    return WriteRecordPage(response, [](InterFace& page) { page.Vendition_Show(); });
  }
  WriteRecordPage(response, [](InterFace& page) { page.Vendition_List(); });
}

}  // namespace qv::host

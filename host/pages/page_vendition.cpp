// Vendition.Asp: the sales. No Action (or the pager's): the list; "Add": the sales order form;
// "SaveAdd": the add, with the posted fields assigned in the order of the form and the posted product
// rows built into the product list text; "ShowVendition": one sale; "ChangeState": marks the sale of
// the query key "Id" paid.
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "trade/product_list.h"
#include "trade/vendition.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Vendition.Asp";

void AddSale(Request& request, Response&) {
  auto sale = CreateRecord<Vendition>("Quelvintorad.Vendition", kPage);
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

void MarkPaid(Request& request, Response&) {
  auto sale = CreateRecord<Vendition>("Quelvintorad.Vendition", kPage);
  sale->Vendition_ID(request.QueryString("Id"));
  sale->ChangeState();
}
}  // namespace

PageActions VenditionActions() {
  return {Shows(&InterFace::Vendition_List),
          {{"Add", Shows(&InterFace::Vendition_Add), kShows},
           {"SaveAdd", AddSale, kWrites},
           {"ShowVendition", Shows(&InterFace::Vendition_Show), kShows},
           {"ChangeState", MarkPaid, kWrites}}};
}

}  // namespace qv::host

// Purchase.Asp: the purchases. No Action (or the pager's): the list; "Add": the purchase form;
// "SaveAdd": the add, with the posted fields assigned in the order of the form and the posted product
// rows built into the product list text; "ShowPurchase": one purchase.
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "trade/product_list.h"
#include "trade/purchase.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Purchase.Asp";

void AddPurchase(Request& request, Response&) {
  auto purchase = CreateRecord<Purchase>("Quelvintorad.Purchase", kPage);
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { purchase->Purchase_Coding(v); }},
                               {"Orderdate", [&](const Variant& v) { purchase->Purchase_Date(v); }},
                               {"Provider", [&](const Variant& v) { purchase->Purchase_ProviderID(v); }},
                               {"Stock", [&](const Variant& v) { purchase->Purchase_StockID(v); }},
                               {"Remark", [&](const Variant& v) { purchase->Purchase_Remark(v); }},
                               {"OrderTotal", [&](const Variant& v) { purchase->Purchase_Total(v); }},
                               {"Mode", [&](const Variant& v) { purchase->Purchase_PayMode(v); }}});
  purchase->Purchase_ProductList(Variant(ProductListFromForm(request, database::ProductRowShape::Priced)));
  purchase->PurchaseAdd();
}
}  // namespace

PageActions PurchaseActions() {
  return {Shows(&InterFace::Purchase_List),
          {{"Add", Shows(&InterFace::Purchase_Add), kShows},
           {"SaveAdd", AddPurchase, kWrites},
           {"ShowPurchase", Shows(&InterFace::Purchase_Show), kShows}}};
}

}  // namespace qv::host

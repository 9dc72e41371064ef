// Purchase.Asp: the purchases. No Action (or the pager's): the list; "Add": the purchase form;
// "SaveAdd": the add, with the posted fields assigned in the order of the form and the posted product
// rows built into the product list text; "ShowPurchase": one purchase.
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "platform/text.h"
#include "trade/product_list.h"
#include "trade/purchase.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Purchase.Asp";

void AddPurchase(const Request& request) {
  auto purchase = CreateObjectAs<Purchase>("Quelvintorad.Purchase");
  purchase->FileNames(kPage);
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

void PurchasePage(Request& request, Response& response) {
  const std::string action = request.QueryString("Action").Text();
  if (EqualsNoCase(action, "SaveAdd")) return AddPurchase(request);
  if (EqualsNoCase(action, "Add")) return WriteRecordPage(response, [](InterFace& page) { page.Purchase_Add(); });
  if (EqualsNoCase(action, "ShowPurchase")) {
    return WriteRecordPage(response, [](InterFace& page) { page.Purchase_Show(); });
  }
  WriteRecordPage(response, [](InterFace& page) { page.Purchase_List(); });
}

}  // namespace qv::host

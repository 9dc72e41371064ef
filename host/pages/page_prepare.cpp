// Prepare.Asp: the same-price transfers. No Action (or the pager's): the list; "Add": the transfer
// form; "SaveAdd": the add, with the posted fields assigned in the order of the form and the posted
// product rows built into the product list text; "ShowPrepare": one transfer.
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "platform/text.h"
#include "trade/prepare.h"
#include "trade/product_list.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Prepare.Asp";

void AddTransfer(const Request& request) {
  auto transfer = CreateObjectAs<Prepare>("Quelvintorad.Prepare");
  transfer->FileNames(kPage);
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { transfer->Prepare_Coding(v); }},
                               {"Orderdate", [&](const Variant& v) { transfer->Prepare_Date(v); }},
                               {"OutStock", [&](const Variant& v) { transfer->Prepare_OutStockID(v); }},
                               {"InStock", [&](const Variant& v) { transfer->Prepare_InStockID(v); }},
                               {"Remark", [&](const Variant& v) { transfer->Prepare_Remark(v); }}});
  transfer->Prepare_ProductList(Variant(ProductListFromForm(request, database::ProductRowShape::Transfer)));
  transfer->Prepare_Add();
}
}  // namespace

void PreparePage(Request& request, Response& response) {
  const std::string action = request.QueryString("Action").Text();
  if (EqualsNoCase(action, "SaveAdd")) return AddTransfer(request);
  if (EqualsNoCase(action, "Add")) return WriteRecordPage(response, [](InterFace& page) { page.Prepare_Add(); });
  if (EqualsNoCase(action, "ShowPrepare")) {
    return WriteRecordPage(response, [](InterFace& page) { page.Prepare_Show(); });
  }
  WriteRecordPage(response, [](InterFace& page) { page.Prepare_List(); });
}

}  // namespace qv::host

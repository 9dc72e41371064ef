// Prepare.Asp: the same-price transfers. No Action (or the pager's): the list; "Add": the transfer
// form; "SaveAdd": the add, with the posted fields assigned in the order of the form and the posted
// product rows built into the product list text; "ShowPrepare": one transfer.
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "trade/prepare.h"
#include "trade/product_list.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Prepare.Asp";

void AddTransfer(Request& request, Response&) {
  auto transfer = CreateRecord<Prepare>("Quelvintorad.Prepare", kPage);
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { transfer->Prepare_Coding(v); }},
                               {"Orderdate", [&](const Variant& v) { transfer->Prepare_Date(v); }},
                               {"OutStock", [&](const Variant& v) { transfer->Prepare_OutStockID(v); }},
                               {"InStock", [&](const Variant& v) { transfer->Prepare_InStockID(v); }},
                               {"Remark", [&](const Variant& v) { transfer->Prepare_Remark(v); }}});
  transfer->Prepare_ProductList(Variant(ProductListFromForm(request, database::ProductRowShape::Transfer)));
  transfer->Prepare_Add();
}
}  // namespace

PageActions PrepareActions() {
  return {Shows(&InterFace::Prepare_List),
          {{"Add", Shows(&InterFace::Prepare_Add), kShows},
           {"SaveAdd", AddTransfer, kWrites},
           {"ShowPrepare", Shows(&InterFace::Prepare_Show), kShows}}};
}

}  // namespace qv::host

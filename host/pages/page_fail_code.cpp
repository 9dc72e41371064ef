// FailCode.asp: the fail code list (no Action), the add form (Add), the change form (Modifi), the
// writes SaveAdd, ModifiSave (the id from the query key "Id") and Del (the id from "ID"), and
// SaveMCList, the list page's in-place save of one fail code's maintain-code list: FailCode.Js posts
// the chooser's field SelectMC to "FailCode.asp?Action=SaveMCList&Id=<id>" into the page's hidden frame.
#include "catalogue/product.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "FailCode.asp";

void AssignFailCodeForm(const Request& request, Product& product) {
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { product.FailCode_Coding(v); }},
                               {"Name", [&](const Variant& v) { product.FailCode_Name(v); }},
                               {"SelectMC", [&](const Variant& v) { product.FailCode_MCList(v); }}});
}

void SaveMaintainCodeList(Request& request, Response&) {
  auto product = CreateObjectAs<Product>("Quelvintorad.Product");
  product->FailCode_ID(request.QueryString("Id"));
  product->FailCode_MCList(request.Form("SelectMC"));
  product->FailCode_ModifiMCList();
}

void AddFailCode(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  AssignFailCodeForm(request, *product);
  product->FailCodeAdd();
}

void ChangeFailCode(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  product->FailCode_ID(request.QueryString("Id"));
  AssignFailCodeForm(request, *product);
  product->FailCodeModifi();
}

void DeleteFailCode(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  product->FailCode_ID(request.QueryString("ID"));
  product->FailCodeDel();
}
}  // namespace

PageActions FailCodeActions() {
  return {Shows(&InterFace::FailCode_List),
          {{"Add", Shows(&InterFace::FailCode_Add), kShows},
           {"SaveAdd", AddFailCode, kWrites},
           {"Modifi", Shows(&InterFace::FailCode_Modifi), kShows},
           {"ModifiSave", ChangeFailCode, kWrites},
           {"Del", DeleteFailCode, kWrites},
           {"SaveMCList", SaveMaintainCodeList, kWrites}}};
}

}  // namespace qv::host

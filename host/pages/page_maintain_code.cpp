// MaintainCode.asp (also reached as "MainTainCode.asp" and "MaintainCode.Asp"): the maintain code
// list (no Action), the add form (Add), the change form (Modifi), and the writes SaveAdd, ModifiSave
// (the id from the query key "Id") and Del (the id from "ID").
#include "catalogue/product.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "MaintainCode.asp";

void AssignMaintainCodeForm(const Request& request, Product& product) {
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { product.MaintainCode_Coding(v); }},
                               {"Name", [&](const Variant& v) { product.MaintainCode_Name(v); }},
                               {"VipPrice", [&](const Variant& v) { product.MaintainCode_VipPrice(v); }},
                               {"Price", [&](const Variant& v) { product.MaintainCode_Price(v); }}});
}

void AddMaintainCode(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  AssignMaintainCodeForm(request, *product);
  product->MaintainCodeAdd();
}

void ChangeMaintainCode(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  product->MaintainCode_ID(request.QueryString("Id"));
  AssignMaintainCodeForm(request, *product);
  product->MaintainCodeModifi();
}

void DeleteMaintainCode(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  product->MaintainCode_ID(request.QueryString("ID"));
  product->MaintainCodeDel();
}
}  // namespace

PageActions MaintainCodeActions() {
  return {Shows(&InterFace::MaintainCode_List),
          {{"Add", Shows(&InterFace::MaintainCode_Add), kShows},
           {"SaveAdd", AddMaintainCode, kWrites},
           {"Modifi", Shows(&InterFace::MaintainCode_Modifi), kShows},
           {"ModifiSave", ChangeMaintainCode, kWrites},
           {"Del", DeleteMaintainCode, kWrites}}};
}

}  // namespace qv::host

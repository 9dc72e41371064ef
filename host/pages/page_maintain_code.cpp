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
}  // namespace

void MaintainCodePage(Request& request, Response& response) {
  switch (ActionOf(request)) {
    case RecordAction::SaveAdd: {
      auto product = CreateObjectAs<Product>("Quelvintorad.Product");
      product->FileNames(kPage);
      AssignMaintainCodeForm(request, *product);
      product->MaintainCodeAdd();
      return;
    }
    case RecordAction::ModifiSave: {
      auto product = CreateObjectAs<Product>("Quelvintorad.Product");
      product->FileNames(kPage);
      product->MaintainCode_ID(request.QueryString("Id"));
      AssignMaintainCodeForm(request, *product);
      product->MaintainCodeModifi();
      return;
    }
    case RecordAction::Del: {
      auto product = CreateObjectAs<Product>("Quelvintorad.Product");
      product->FileNames(kPage);
      product->MaintainCode_ID(request.QueryString("ID"));
      product->MaintainCodeDel();
      return;
    }
    case RecordAction::Add: return WriteRecordPage(response, [](InterFace& page) { page.MaintainCode_Add(); });
    case RecordAction::Modifi: return WriteRecordPage(response, [](InterFace& page) { page.MaintainCode_Modifi(); });
    case RecordAction::List: return WriteRecordPage(response, [](InterFace& page) { page.MaintainCode_List(); });
  }
}

}  // namespace qv::host

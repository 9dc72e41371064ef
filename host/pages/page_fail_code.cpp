// FailCode.asp: the fail code list (no Action), the add form (Add), the change form (Modifi), the
// writes SaveAdd, ModifiSave (the id from the query key "Id") and Del (the id from "ID"), and
// SaveMCList, the list page's in-place save of one fail code's maintain-code list: FailCode.Js posts
// the chooser's field SelectMC to "FailCode.asp?Action=SaveMCList&Id=<id>" into the page's hidden frame.
#include "catalogue/product.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "platform/text.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "FailCode.asp";

void AssignFailCodeForm(const Request& request, Product& product) {
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { product.FailCode_Coding(v); }},
                               {"Name", [&](const Variant& v) { product.FailCode_Name(v); }},
                               {"SelectMC", [&](const Variant& v) { product.FailCode_MCList(v); }}});
}

void SaveMaintainCodeList(const Request& request) {
  auto product = CreateObjectAs<Product>("Quelvintorad.Product");
  product->FailCode_ID(request.QueryString("Id"));
  product->FailCode_MCList(request.Form("SelectMC"));
  product->FailCode_ModifiMCList();
}
}  // namespace

std::vector<std::string> FailCodeWriteActions() {
  std::vector<std::string> actions = RecordWriteActions();
  actions.push_back(kSaveMaintainCodeListAction);
  return actions;
}

void FailCodePage(Request& request, Response& response) {
  if (EqualsNoCase(request.QueryString("Action").Text(), kSaveMaintainCodeListAction)) {
    return SaveMaintainCodeList(request);
  }
  switch (ActionOf(request)) {
    case RecordAction::SaveAdd: {
      auto product = CreateObjectAs<Product>("Quelvintorad.Product");
      product->FileNames(kPage);
      AssignFailCodeForm(request, *product);
      product->FailCodeAdd();
      return;
    }
    case RecordAction::ModifiSave: {
      auto product = CreateObjectAs<Product>("Quelvintorad.Product");
      product->FileNames(kPage);
      product->FailCode_ID(request.QueryString("Id"));
      AssignFailCodeForm(request, *product);
      product->FailCodeModifi();
      return;
    }
    case RecordAction::Del: {
      auto product = CreateObjectAs<Product>("Quelvintorad.Product");
      product->FileNames(kPage);
      product->FailCode_ID(request.QueryString("ID"));
      product->FailCodeDel();
      return;
    }
    case RecordAction::Add: return WriteRecordPage(response, [](InterFace& page) { page.FailCode_Add(); });
    case RecordAction::Modifi: return WriteRecordPage(response, [](InterFace& page) { page.FailCode_Modifi(); });
    case RecordAction::List: return WriteRecordPage(response, [](InterFace& page) { page.FailCode_List(); });
  }
}

}  // namespace qv::host

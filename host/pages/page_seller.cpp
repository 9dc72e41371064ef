// Seller.asp: the seller list (no Action), the add form (Add), the change form (Modifi), and the
// seller writes: SaveAdd, ModifiSave (the id from the query key "Id") and Del (the id from "ID").
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "parties/seller.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Seller.asp";

void AssignSellerForm(const Request& request, Seller& seller) {
  AssignPostedFields(request, {{"Name", [&](const Variant& v) { seller.Seller_Name(v); }},
                               {"Tel", [&](const Variant& v) { seller.Seller_Tel(v); }},
                               {"Mobile", [&](const Variant& v) { seller.Seller_Mobile(v); }},
                               {"Remark", [&](const Variant& v) { seller.Seller_Remark(v); }}});
}
}  // namespace

void SellerPage(Request& request, Response& response) {
  switch (ActionOf(request)) {
    case RecordAction::SaveAdd: {
      auto seller = CreateObjectAs<Seller>("Quelvintorad.Seller");
      seller->FileNames(kPage);
      AssignSellerForm(request, *seller);
      seller->AddSeller();
      return;
    }
    case RecordAction::ModifiSave: {
      auto seller = CreateObjectAs<Seller>("Quelvintorad.Seller");
      seller->FileNames(kPage);
      seller->Seller_ID(request.QueryString("Id"));
      AssignSellerForm(request, *seller);
      seller->ModifiSeller();
      return;
    }
    case RecordAction::Del: {
      auto seller = CreateObjectAs<Seller>("Quelvintorad.Seller");
      seller->FileNames(kPage);
      seller->Seller_ID(request.QueryString("ID"));
      seller->DelSeller();
      return;
    }
    case RecordAction::Add: return WriteRecordPage(response, [](InterFace& page) { page.Seller_Add(); });
    case RecordAction::Modifi: return WriteRecordPage(response, [](InterFace& page) { page.Seller_Modifi(); });
    case RecordAction::List: return WriteRecordPage(response, [](InterFace& page) { page.Seller_List(); });
  }
}

}  // namespace qv::host

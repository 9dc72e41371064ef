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

void AddSeller(Request& request, Response&) {
  auto seller = CreateRecord<Seller>("Quelvintorad.Seller", kPage);
  AssignSellerForm(request, *seller);
  seller->AddSeller();
}

void ChangeSeller(Request& request, Response&) {
  auto seller = CreateRecord<Seller>("Quelvintorad.Seller", kPage);
  seller->Seller_ID(request.QueryString("Id"));
  AssignSellerForm(request, *seller);
  seller->ModifiSeller();
}

void DeleteSeller(Request& request, Response&) {
  auto seller = CreateRecord<Seller>("Quelvintorad.Seller", kPage);
  seller->Seller_ID(request.QueryString("ID"));
  seller->DelSeller();
}
}  // namespace

PageActions SellerActions() {
  return {Shows(&InterFace::Seller_List),
          {{"Add", Shows(&InterFace::Seller_Add), kShows},
           {"SaveAdd", AddSeller, kWrites},
           {"Modifi", Shows(&InterFace::Seller_Modifi), kShows},
           {"ModifiSave", ChangeSeller, kWrites},
           {"Del", DeleteSeller, kWrites}}};
}

}  // namespace qv::host

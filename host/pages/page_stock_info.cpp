// StockInfo.Asp: the stock list (no Action), the add form (Add), the change form (Modifi), and the
// stock writes: SaveAdd, ModifiSave (the id from the query key "Id") and Del (the id from "ID").
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "trade/finance.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "StockInfo.Asp";

void AssignStockForm(const Request& request, Finance& finance) {
  AssignPostedFields(request, {{"Coding", [&](const Variant& v) { finance.StockName_Coding(v); }},
                               {"Name", [&](const Variant& v) { finance.StockName_Name(v); }},
                               {"Remark", [&](const Variant& v) { finance.StockName_Remark(v); }}});
}

void AddStockInfo(Request& request, Response&) {
  auto finance = CreateRecord<Finance>("Quelvintorad.Finance", kPage);
  AssignStockForm(request, *finance);
  finance->AddStockName();
}

void ChangeStockInfo(Request& request, Response&) {
  auto finance = CreateRecord<Finance>("Quelvintorad.Finance", kPage);
  finance->StockName_ID(request.QueryString("Id"));
  AssignStockForm(request, *finance);
  finance->ModifiStockName();
}

void DeleteStockInfo(Request& request, Response&) {
  auto finance = CreateRecord<Finance>("Quelvintorad.Finance", kPage);
  finance->StockName_ID(request.QueryString("ID"));
  finance->DelStockName();
}
}  // namespace

PageActions StockInfoActions() {
  return {Shows(&InterFace::Stock_List),
          {{"Add", Shows(&InterFace::Stock_Add), kShows},
           {"SaveAdd", AddStockInfo, kWrites},
           {"Modifi", Shows(&InterFace::Stock_Modifi), kShows},
           {"ModifiSave", ChangeStockInfo, kWrites},
           {"Del", DeleteStockInfo, kWrites}}};
}

}  // namespace qv::host

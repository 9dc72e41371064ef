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
}  // namespace

void StockInfoPage(Request& request, Response& response) {
  switch (ActionOf(request)) {
    case RecordAction::SaveAdd: {
      auto finance = CreateObjectAs<Finance>("Quelvintorad.Finance");
      finance->FileNames(kPage);
      AssignStockForm(request, *finance);
      finance->AddStockName();
      return;
    }
    case RecordAction::ModifiSave: {
      auto finance = CreateObjectAs<Finance>("Quelvintorad.Finance");
      finance->FileNames(kPage);
      finance->StockName_ID(request.QueryString("Id"));
      AssignStockForm(request, *finance);
      finance->ModifiStockName();
      return;
    }
    case RecordAction::Del: {
      auto finance = CreateObjectAs<Finance>("Quelvintorad.Finance");
      finance->FileNames(kPage);
      finance->StockName_ID(request.QueryString("ID"));
      finance->DelStockName();
      return;
    }
    case RecordAction::Add: return WriteRecordPage(response, [](InterFace& page) { page.Stock_Add(); });
    case RecordAction::Modifi: return WriteRecordPage(response, [](InterFace& page) { page.Stock_Modifi(); });
    case RecordAction::List: return WriteRecordPage(response, [](InterFace& page) { page.Stock_List(); });
  }
}

}  // namespace qv::host

// JobOrder.asp: the order list with its search form and quick filters (no Action), the add form
// (Add), an order's show page (Modifi), the add (SaveAdd), and the steps on the order of the query
// key "Id" that the show page's script posts: Contact, Expedite, Service and SaveBase. A step's posted
// values are first assigned to the order's validating properties (a refusal alerts and stops), then
// passed, converted, to the step.
#include "frame/fun.h"
#include "host/pages/job_order_search.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "service/job_order.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "JobOrder.asp";

std::shared_ptr<JobOrder> CreateOrder() { return CreateRecord<JobOrder>("Quelvintorad.JobOrder", kPage); }

// The add form's fields in the order of the form; the form posts no state.
void SaveAdd(Request& request, Response&) {
  auto order = CreateOrder();
  order->State(Variant(JobOrder::JobState_New));
  JobOrder& o = *order;
  AssignPostedFields(request, {{"Product", [&](const Variant& v) { o.Product_ID(v); }},
                               {"ClientName", [&](const Variant& v) { o.Client_Name(v); }},
                               {"CustomInfo", [&](const Variant& v) { o.CustomInfo(v); }},
                               {"VenditionCoding", [&](const Variant& v) { o.VenditionCoding(v); }},
                               {"Seller", [&](const Variant& v) { o.Seller_ID(v); }},
                               {"OrderType", [&](const Variant& v) { o.Types(v); }},
                               {"SerialNum", [&](const Variant& v) { o.Product_SerialNum(v); }},
                               {"InstallDate", [&](const Variant& v) { o.Date_Install(v); }},
                               {"SellDate", [&](const Variant& v) { o.Date_Sell(v); }},
                               {"Reflect", [&](const Variant& v) { o.Reflect(v); }},
                               {"Remark", [&](const Variant& v) { o.Product_Remark(v); }}});
  order->AddJobOrder();
}

// The order of the query key "Id", tested by the Id property, as the steps' 32-bit id.
int32_t TestedOrderId(const Request& request, JobOrder& order) {
  order.Id(request.QueryString("Id"));
  return order.Id().CLng();
}

void Contact(Request& request, Response&) {
  auto order = CreateOrder();
  const int32_t id = TestedOrderId(request, *order);
  JobOrder& o = *order;
  AssignPostedFields(request, {{"AppealDate", [&](const Variant& v) { o.Date_Install(v); }},
                               {"ContactDate", [&](const Variant& v) { o.Date_Contact(v); }}});
  order->Submit_Contact(o.Date_Install().CDate(), o.Date_Contact().CDate(), id);
}

void Expedite(Request& request, Response&) {
  auto order = CreateOrder();
  const int32_t id = TestedOrderId(request, *order);
  JobOrder& o = *order;
  AssignPostedFields(request, {{"MaintenanceMan", [&](const Variant& v) { o.MaintenanceManId(v); }},
                               {"ExpediteDate", [&](const Variant& v) { o.Date_Last(v); }}});
  order->Submit_Expedite(o.MaintenanceManId().CLng(), o.Date_Last().CDate(), id);
}

void Service(Request& request, Response&) {
  auto order = CreateOrder();
  const int32_t id = TestedOrderId(request, *order);
  JobOrder& o = *order;
  AssignPostedFields(request, {{"FailCode", [&](const Variant& v) { o.FailCodeId(v); }},
                               {"ServeStateDate", [&](const Variant& v) { o.Date_Start(v); }},
                               {"MaintainCode", [&](const Variant& v) { o.MaintainCodeId(v); }},
                               {"ServeEndDate", [&](const Variant& v) { o.Date_End(v); }}});
  order->Submit_Service(o.FailCodeId().CLng(), o.MaintainCodeId().CLng(), o.Date_Start().CDate(),
                        o.Date_End().CDate(), id);
}

// The base information; the remark is stored HTML-encoded by the save, so it needs no test here.
// The save returns, and the page answers by leading back to the order.
void SaveBase(Request& request, Response& response) {
  auto order = CreateOrder();
  const int32_t id = TestedOrderId(request, *order);
  JobOrder& o = *order;
  AssignPostedFields(request, {{"CustomInfo", [&](const Variant& v) { o.CustomInfo(v); }},
                               {"SerialNum", [&](const Variant& v) { o.Product_SerialNum(v); }},
                               {"OrderType", [&](const Variant& v) { o.Types(v); }},
                               {"Carryover", [&](const Variant& v) { o.Circs_CarryOver(v); }},
                               {"CarryOverDate", [&](const Variant& v) { o.Date_CarryOver(v); }},
                               {"Opinion", [&](const Variant& v) { o.Opinion(v); }}});
  // The order's product row, a hidden field of the show page: empty names none, and a value that is
  // not a whole number is refused rather than rounded to another row.
  const std::string product_row_text = request.Form("Order_ProductID").Text();
  const std::optional<int32_t> product_row = product_row_text.empty() ? 0 : WholeNumber32(product_row_text);
  if (!product_row) CreateObjectAs<Fun>("Quelvintorad.Fun")->CueBox(Variant("产品类型错误!"), Variant(CueURL_Back));
  order->SaveBaseInfo(id, o.Product_SerialNum(), *product_row, o.Types().CLng(),
                      o.Circs_CarryOver(), o.Date_CarryOver().CDate(), o.Opinion(), request.Form("Remark"));
  response.Write(kSavedMarkScript);
  CreateObjectAs<Fun>("Quelvintorad.Fun")
      ->CueBox(Variant(kBaseInfoSavedText), Variant("JobOrder.asp?Action=Modifi&Id=" + std::to_string(id)));
}

void ListOrders(Request& request, Response& response) {
  WriteRecordPage(response, [&](InterFace& page) { page.JobOrder_List(Variant(JobOrderSearchFilter(request))); });
}
}  // namespace

PageActions JobOrderActions() {
  return {ListOrders,
          {{"Add", Shows(&InterFace::JobOrder_Add), kShows},
           {"SaveAdd", SaveAdd, kWrites},
           {"Modifi", Shows(&InterFace::JobOrder_ShowOrder), kShows},
           {"Contact", Contact, kWrites},
           {"Expedite", Expedite, kWrites},
           {"Service", Service, kWrites},
           {"SaveBase", SaveBase, kWrites}}};
}

}  // namespace qv::host

// JobOrder's list, base information and processing steps: statements on Order_Service and
// Order_Product in the component's SQL (names bracketed, texts SQLIn-quoted, numbers bare, dates as
// quoted general date texts).
#include <string>

#include "service/job_order.h"

namespace qv {

namespace {
constexpr const char* kUnknownOrder = "工单不存在!";

// Adds the quotes and nothing else, so a caller must pass text that cannot end the literal early;
// the two Quoted overloads below see to that.
std::string InQuotes(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += "'";
  return quoted;
}
std::string Quoted(const Variant& text) { return InQuotes(text_rules::SqlIn(text.Text())); }
// Needs no SqlIn: the text is formatted from a typed date, so no posted characters reach the
// statement.
std::string Quoted(DateValue date) { return InQuotes(FormatGeneralDate(date)); }
}  // namespace

void JobOrder::OrderList(const Variant& StrWhere) { Arr_OrderList = ListPage("OrderList", StrWhere.Text()); }

// Runs before the updates because an Update that matches no row is not an error in SQL, and the
// user would be told of a success that changed nothing.
void JobOrder::RefuseUnknownOrder(int32_t id) {
  RefuseWhenMissing({"Select Count(*) From [Order_Service] Where [Id]=" + std::to_string(id), kUnknownOrder});
}

// The custom information is not a parameter: it is read from custom_info_, so the CustomInfo
// property must be assigned before this call. The order's State is left as it is; only the three
// steps below set it.
void JobOrder::SaveBaseInfo(int32_t Id, const Variant& SerialNum, int32_t Order_ProductID, int32_t OrderType,
                            const Variant& Carryover, DateValue CarryoverDate, const Variant& Opinion,
                            const Variant& Remark) {
  RefuseUnknownOrder(Id);
  const std::string id = std::to_string(Id);
  // Only the product row of this order: another order's row id changes nothing.
  const std::string product_update = "Update [Order_Product] Set [ProductSerialNum]=" + Quoted(SerialNum) +
                                     ",[OrderCustomInfo]=" + Quoted(custom_info_) +
                                     " Where [ID]=" + std::to_string(Order_ProductID) + " And [OrderId]=" + id;
  // The remark is HTML-encoded first and SQL-quoted last, so the quoting covers whatever the
  // encoding produced. The show page decodes it once for its text area, so the encoding here must
  // stay a single pass.
  const std::string order_update = "Update [Order_Service] Set [Type]=" + std::to_string(OrderType) +
                                   ",[Content_CarryOver]=" + Quoted(Carryover) +
                                   ",[Date_CarryOver]=" + Quoted(CarryoverDate) + ",[Opinion]=" + Quoted(Opinion) +
                                   ",[Remark]=" + Quoted(fun().HTMLEncode(Remark)) + " Where [Id]=" + id;
  // Both updates belong to one save: run together, a failure in the second does not leave the
  // serial number changed beside an unchanged order.
  db().InTransaction([&] {
    db().Execute(product_update, "", StrType_Conn);
    db().Execute(order_update, "", StrType_Conn);
  });
}

// Takes the Update without its Where clause and appends the order's id itself, so a step cannot
// forget the restriction and change every order. For id 12 the statement ends in " Where [Id]=12"
// and the alert leads to "JobOrder.asp?Action=Modifi&Id=12".
void JobOrder::RunStep(const std::string& update, int32_t id, const char* alert) {
  RefuseUnknownOrder(id);
  db().Execute(update + " Where [Id]=" + std::to_string(id), "", StrType_Conn);
  // Written ahead of CueBox, which ends the request with its alert; written after it, the mark
  // would not be sent.
  CurrentResponse().Write(kSavedMarkScript);
  fun().CueBox(Variant(alert), Variant("JobOrder.asp?Action=Modifi&Id=" + std::to_string(id)));
}

// The dates and the new State go in one statement, so an order is not marked contacted without its
// contact date. The other two steps do the same with their own columns.
void JobOrder::Submit_Contact(DateValue AppealDate, DateValue ContactDate, int32_t Id) {
  RunStep("Update [Order_Service] Set [Date_Appeal]=" + Quoted(AppealDate) + ",[Date_Contact]=" + Quoted(ContactDate) +
              ",[State]=" + std::to_string(JobState_Contacted),
          Id, "已联系用户!");
}

void JobOrder::Submit_Expedite(int32_t MaintenanceMan, DateValue ExpediteDate, int32_t Id) {
  RunStep("Update [Order_Service] Set [MaintenanceMan]=" + std::to_string(MaintenanceMan) +
              ",[Date_Expedite]=" + Quoted(ExpediteDate) + ",[State]=" + std::to_string(JobState_Dispatched),
          Id, "已人力调配!");
}

void JobOrder::Submit_Service(int32_t FailCode, int32_t MaintainCode, DateValue ServeStateDate,
                              DateValue ServeEndDate, int32_t Id) {
  RunStep("Update [Order_Service] Set [FailCodeId]=" + std::to_string(FailCode) +
              ",[MaintainCodeID]=" + std::to_string(MaintainCode) + ",[Date_ServiceState]=" + Quoted(ServeStateDate) +
              ",[Date_ServiceEnd]=" + Quoted(ServeEndDate) + ",[State]=" + std::to_string(JobState_Closed),
          Id, "已结单!");
}

}  // namespace qv

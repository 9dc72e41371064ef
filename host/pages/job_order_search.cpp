// The job order list's search condition.
#include "host/pages/job_order_search.h"

#include <cmath>
#include <vector>

#include "frame/fun.h"
#include "host/pages/search_terms.h"
#include "platform/text.h"
#include "service/job_order.h"
#include "service/job_order_conditions.h"

namespace qv::host {

namespace {

// The last day of the date range: no later day exists to bound its orders from above.
const DateValue kLastDay = MakeDate({9999, 12, 31});

std::string DayTerm(std::string_view value) {
  DateValue date;
  if (!ParseDateText(value, date)) return "[Date_Order] Like " + ContainsLiteral(value);
  // Before day 0 the time of day lies below the (negative) day, so the day is the serial cut toward 0.
  const DateValue day{std::trunc(date.serial)};
  std::string range = "[Date_Order] >= '" + FormatGeneralDate(day) + "'";
  if (day.serial < kLastDay.serial) {
    range += " And [Date_Order] < '" + FormatGeneralDate(DateValue{day.serial + 1}) + "'";
  }
  // The day's orders straight from the date index: the count reads the index's range, and the page
  // sorts only the day's ids before reading its rows (the page form of the connection).
  return range;
}

std::string ShowTerm(std::string_view show) {
  if (EqualsNoCase(show, "New")) return "[State] = " + std::to_string(JobOrder::JobState_New);
  if (EqualsNoCase(show, "Service")) {
    return "[State] In (" + std::to_string(JobOrder::JobState_Contacted) + "," +
           std::to_string(JobOrder::JobState_Dispatched) + ")";
  }
  if (EqualsNoCase(show, "End")) return "[State] = " + std::to_string(JobOrder::JobState_Closed);
  return "";
}
}  // namespace

std::string JobOrderSearchFilter(const Request& request) {
  std::vector<std::string> terms;
  auto value = [&](const char* key) { return Trim(request.QueryString(key).Text()); };
  static constexpr const char* kClientColumns[] = {"Name", "Address", "Tel"};
  std::vector<std::string> client_terms;
  for (const char* column : kClientColumns) {
    const std::string typed = value(column);
    if (typed.empty()) continue;
    client_terms.push_back(std::string("[").append(column).append("] Like ").append(ContainsLiteral(typed)));
  }
  if (!client_terms.empty()) terms.push_back(OrdersOfClientsWhere(JoinedByAnd(client_terms)));
  if (const std::string day = value("AddDate"); !day.empty()) terms.push_back(DayTerm(day));
  if (const std::string type = value("OrderType"); !type.empty()) {
    terms.push_back("[TypeName] = '" + text_rules::SqlIn(type) + "'");
  }
  if (const std::string show = ShowTerm(value("Show")); !show.empty()) terms.push_back(show);
  return JoinedByAnd(terms);
}

}  // namespace qv::host

// The job order list's search condition.
#include "host/pages/job_order_search.h"

#include <cmath>

#include "frame/fun.h"
#include "host/pages/search_terms.h"
#include "platform/text.h"
#include "service/job_order.h"

namespace qv::host {

namespace {

// The last day of the date range: no later day exists to bound its orders from above.
const DateValue kLastDay = MakeDate({9999, 12, 31});

std::string DayTerm(std::string_view value) {
  DateValue date;
  if (!ParseDateText(value, date)) return "[Date_Order] Like " + ContainsLiteral(value);
  // Before day 0 the time of day lies below the (negative) day, so the day is the serial cut toward 0.
  const DateValue day{std::trunc(date.serial)};
  const std::string from = "[Date_Order] >= '" + FormatGeneralDate(day) + "'";
  if (day.serial >= kLastDay.serial) return from;
  return from + " And [Date_Order] < '" + FormatGeneralDate(DateValue{day.serial + 1}) + "'";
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
  static constexpr std::pair<const char*, const char*> kContains[] = {
      {"Name", "[ClientName]"}, {"Address", "[ClientAddress]"}, {"Tel", "[ClientTel]"}};
  for (const auto& [key, column] : kContains) {
    const std::string typed = value(key);
    if (!typed.empty()) terms.push_back(std::string(column) + " Like " + ContainsLiteral(typed));
  }
  if (const std::string day = value("AddDate"); !day.empty()) terms.push_back(DayTerm(day));
  if (const std::string type = value("OrderType"); !type.empty()) {
    terms.push_back("[TypeName] = '" + text_rules::SqlIn(type) + "'");
  }
  if (const std::string show = ShowTerm(value("Show")); !show.empty()) terms.push_back(show);
  std::string filter;
  for (const std::string& term : terms) filter += (filter.empty() ? "" : " And ") + term;
  return filter;
}

}  // namespace qv::host

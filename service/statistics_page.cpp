// The service statistics page of InterFace: for the period its own form asks for (the present
// moment when either bound is missing), named under the form, the maintenance men's job orders per type with each man's
// total, and the sellers' machines sold and repair orders, from the views Order_Number and
// Seller_Success; the form picks the bounds with the pop-up calendar of PopupCalendar.js.
#include <unordered_map>

#include "frame/global.h"
#include "frame/interface.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "service/job_order.h"
#include "service/job_order_page_parts.h"

namespace qv {

namespace {

// The constructor comes from PopupCalendar.js, so that script has to be loaded before this block
// runs. The date inputs name the variable oCalendarChs in their onclick, so renaming it here means
// renaming it there.
constexpr const char* kCalendarSetUp =
    "<Script Language=\"JavaScript\">\r\n"
    " var oCalendarChs = new PopupCalendar(\"oCalendarChs\");\r\n"
    " oCalendarChs.weekDaySting = new Array(\"日\",\"一\",\"二\",\"三\",\"四\",\"五\",\"六\");\r\n"
    " oCalendarChs.monthSting = new Array(\"一月\",\"二月\",\"三月\",\"四月\",\"五月\",\"六月\",\"七月\",\"八月\",\"九月\","
    "\"十月\",\"十一月\",\"十二月\");\r\n"
    " oCalendarChs.oBtnTodayTitle = \"今天\"; oCalendarChs.oBtnCancelTitle = \"取消\";\r\n"
    " oCalendarChs.Init();\r\n"
    "</Script>\r\n";

// The name serves as both name and id, and it is the key under which Statistics reads the posted
// bound. The field is readonly, so its value comes from the calendar. Left untouched it still
// holds the prompt, which is not blank and not a date.
std::string DateInput(std::string_view name, std::string_view prompt) {
  const std::string n(name);
  return "<input name=\"" + n + "\" type=\"text\" id=\"" + n + "\" value=\"" + std::string(prompt) +
         "\" size=\"16\" readonly onclick=\"getDateString(this,oCalendarChs)\">";
}

// The query form, with a row that names the period the tables below count.
std::string QueryTable(std::string_view period) {
  return TableStart(770) +
         "<form id=\"config\" name=\"config\" method=\"get\" action=\"\" onsubmit=\"return SubmitFrom();\">\r\n"
         "  <tr class=\"topbg\">\r\n    <td colspan=\"2\" align=\"center\"> 查 询 设 置</td>\r\n  </tr>\r\n"
         "  <tr class=\"tdbg\">\r\n    <td width=\"150\" align=\"right\">起始时间</td>\r\n    <td>" +
         DateInput("StartDate", "请选择开始时间") + " 至 " + DateInput("EndDate", "请选择结束时间") +
         " <input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\"查询\"></td>\r\n  </tr>\r\n"
         "  <tr class=\"tdbg\">\r\n    <td align=\"right\">统计时段</td>\r\n    <td>" +
         std::string(period) + "</td>\r\n  </tr>\r\n"
         "</form>\r\n</table>\r\n<Br>\r\n";
}

// The heading row spans as many columns as there are headers. Headers go in as raw HTML, since
// they carry entities such as &nbsp;. The table is left open: the caller adds its rows and then
// the closing tag.
std::string ResultHead(std::string_view title, std::initializer_list<const char*> headers) {
  std::string html = TableStart(770) + "  <tr class=\"topbg\">\r\n    <td colspan=\"" +
                     std::to_string(headers.size()) + "\" align=\"center\">" + std::string(title) +
                     "</td>\r\n  </tr>\r\n  <tr class=\"Title\" align=\"center\">\r\n";
  for (const char* header : headers) html += std::string("    <td>") + header + "</td>\r\n";
  return html + "  </tr>\r\n";
}

// Cells are written as they are, so each must be escaped beforehand, and their number has to match
// the headers given to ResultHead.
std::string ResultRow(const std::vector<std::string>& cells) {
  std::string html = "  <tr class=\"tdbg\" align=\"center\">\r\n";
  for (const std::string& cell : cells) html += "    <td>" + cell + "</td>\r\n";
  return html + "  </tr>\r\n";
}

// Inside InterFace methods the name Html means the page's member string, which hides this
// function; only the free helpers here can call it by this plain name.
std::string Html(const Variant& value) { return HtmlEscape(value.Text()); }

// Each man's totals by name: every total whose name is exactly the man's, one after the other.
std::unordered_map<std::string, std::string> TotalsByName(const Variant& totals) {
  std::unordered_map<std::string, std::string> sums;
  if (!totals.IsRows()) return sums;
  const RowArray& rows = totals.Rows();
  // UBoundRow is the last valid index, not a count, hence the <=. At takes the column first and
  // the row second.
  for (int r = 0; r <= rows.UBoundRow(); ++r) {
    // Column 0 is the name and column 1 the sum, in the order of the totals query. Rows without a
    // name are left out, matching TotalOf, which gives an empty cell for a null name. The += joins
    // text and does not add numbers.
    if (!rows.At(0, r).IsNull()) sums[rows.At(0, r).Text()] += Html(rows.At(1, r));
  }
  return sums;
}

std::string TotalOf(const Variant& name, const std::unordered_map<std::string, std::string>& totals) {
  if (name.IsNull()) return "";
  const auto found = totals.find(name.Text());
  // A man without a total gets an empty cell, not a zero.
  return found == totals.end() ? "" : found->second;
}

// Writes one line for each row of orders, not one for each man: a man with rows for two types
// appears twice, with the same total on both lines.
std::string MenTable(const Variant& orders, const Variant& totals) {
  std::string html = ResultHead("维修员业绩", {"姓&nbsp; &nbsp;名", "工 单 总 数", "安 装 工 单 数 量",
                                               "维 修 工 单 数 量", "送 机 工 单 数"});
  if (orders.IsRows()) {
    const RowArray& rows = orders.Rows();
    const std::unordered_map<std::string, std::string> sums = TotalsByName(totals);
    for (int r = 0; r <= rows.UBoundRow(); ++r) {
      const Variant& type = rows.At(2, r);
      // A type that is not a number becomes 0, so that CDbl is never asked to convert it. The row
      // is still written, with its type cells left empty unless a type code equals 0.
      const double number = IsNumeric(type) ? type.CDbl() : 0;
      std::vector<std::string> cells = {Html(rows.At(1, r)), TotalOf(rows.At(1, r), sums), "", "", ""};
      for (int code = JobOrder::JobType_Install; code <= JobOrder::JobType_Delivery; ++code) {
        // Cells 0 and 1 are the name and the total, so 1 + code must stay within 2 to 4: code 1
        // fills cells[2], code 3 fills cells[4]. Adding a type means adding a header and a cell as
        // well.
        if (number == code) cells[1 + code] = Html(rows.At(3, r));
      }
      html += ResultRow(cells);
    }
  }
  return html + "</table>\r\n<Br>\r\n";
}

std::string SellersTable(const Variant& sellers) {
  std::string html = ResultHead("销售员业绩", {"姓&nbsp; &nbsp;名", "销 售 机 器 数 量", "维 修 工 单 数 量"});
  if (sellers.IsRows()) {
    const RowArray& rows = sellers.Rows();
    for (int r = 0; r <= rows.UBoundRow(); ++r) {
      // The query selects every column of Seller_Success, so 1, 2 and 4 are positions in that
      // view. Reordering the view's columns would change what this table shows.
      html += ResultRow({Html(rows.At(1, r)), Html(rows.At(2, r)), Html(rows.At(4, r))});
    }
  }
  return html + "</table>\r\n";
}

// A bound as a quoted date literal of the converted value, never the posted text.
std::string DateLiteral(const Variant& bound) {
  // CDate needs a value that IsDate accepts, so Statistics checks both bounds before it comes
  // here.
  std::string literal = "'";
  return literal.append(FormatGeneralDate(bound.CDate())).append("'");
}
}  // namespace

void InterFace::Statistics() {
  fun().Header(Variant(std::string(kSystemTitle) + " -- 统计结果"), Variant(kStyleSheet), Variant(""), Variant(true));
  fun().LoadScript(Variant(kCommonScript));
  fun().LoadScript(Variant("/Script/PopupCalendar.js"));
  // The form asks by GET, so that going back to a period's page shows it again without a resubmission;
  // a posted period is read as well.
  Variant start = CurrentRequest().Item("StartDate");
  Variant end = CurrentRequest().Item("EndDate");
  const bool picked = !start.IsBlank() && !end.IsBlank();
  if (!picked) start = end = Variant(Now());
  if (!IsDate(start) || !IsDate(end)) fun().CueBox(Variant("请正确填写时间"), Variant(CueURL_Back));
  const std::string shown_period = picked ? HtmlEscape(FormatGeneralDate(start.CDate())) + " 至 " +
                                                HtmlEscape(FormatGeneralDate(end.CDate()))
                                          : "未选择(请选择起始时间和结束时间后查询)";
  // The views count days: a start given with a time counts its whole day, as the end does.
  DateParts first_day = SplitDate(start.CDate());
  first_day.hour = first_day.minute = first_day.second = 0;
  const std::string period = " Between " + DateLiteral(Variant(MakeDate(first_day))) + " And " + DateLiteral(end);
  const Variant sellers = db().Execute(
      "Select * From [Seller_Success] Where [Sdate]" + period + " Or [Mdate]" + period, "", StrType_Arr);
  const Variant orders = db().Execute("Select * From [Order_Number] Where [OrderDAte]" + period, "", StrType_Arr);
  const Variant totals = db().Execute(
      "Select [ManName],Sum([OrderNum]) From [Order_Number] Where [OrderDAte]" + period + " Group By [ManName]", "",
      StrType_Arr);
  Html = kCalendarSetUp;
  Html += QueryTable(shown_period);
  Html += MenTable(orders, totals);
  Html += SellersTable(sellers);
}

}  // namespace qv

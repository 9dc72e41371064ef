// The shared markup of the sale and transfer pages.
#include "trade/trade_page_parts.h"

#include "frame/global.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

std::string LineInput(std::string_view name, const Variant& value, int size, std::string_view extra, Shown shown) {
  const std::string n(name);
  return "<input name=\"" + n + "\" type=\"text\" class=\"l_input\" id=\"" + n + "\" value=\"" +
         (shown == Shown::AsText ? HtmlEscape(value.Text()) : value.Text()) + "\" size=\"" + std::to_string(size) +
         "\"" + std::string(extra) + ">";
}

namespace {
std::string Option(std::string_view value, std::string_view text) {
  return "<option value=\"" + HtmlEscape(value) + "\">" + HtmlEscape(text) + "</option>";
}
std::string SelectStart(std::string_view name) {
  const std::string n(name);
  return "<select name=\"" + n + "\" id=\"" + n + "\">";
}
}  // namespace

std::string RecordSelect(std::string_view name, std::string_view first, const Variant& rows) {
  std::string html = SelectStart(name) + Option("0", first);
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    for (int r = 0; r <= table.UBoundRow(); ++r) html += Option(table.At(0, r).Text(), table.At(1, r).Text());
  }
  return html + "</select>";
}

std::string CodeSelect(std::string_view name, std::initializer_list<std::pair<int, const char*>> codes) {
  std::string html = SelectStart(name) + Option("0", "请选择");
  for (const auto& [code, text] : codes) html += Option(std::to_string(code), text);
  return html + "</select>";
}

std::string FormTitleRow(std::string_view title, std::string_view row_start) {
  return std::string(row_start) + "\r\n    <td colspan=\"3\" align=\"center\">" + std::string(title) +
         "</td>\r\n  </tr>\r\n";
}

std::string FormRow(std::string_view first, std::string_view second) {
  return "  <tr class=\"tdbg\">\r\n    <td>" + std::string(first) + "</td>\r\n    <td colspan=\"2\">" +
         std::string(second) + "</td>\r\n  </tr>\r\n";
}

std::string WideFormRow(std::string_view content, bool centred) {
  return std::string("  <tr class=\"tdbg\">\r\n    <td colspan=\"3\"") + (centred ? " align=\"center\">" : ">") +
         std::string(content) + "</td>\r\n  </tr>\r\n";
}

std::string ListRowStart() {
  return "  <tr align=\"center\" style=\"cursor:hand;color:#000000;line-height: 120%;Word-break: keep-all;\" "
         "bgcolor=\"#E1F4EE\" onmouseover=\"this.bgColor='#CFF1DA';\" onmouseout=\"this.bgColor='#E1F4EE';\">\r\n";
}

std::string NoRecordRow(int span, std::string_view text) {
  return "  <tr align=\"center\" class=\"tdbg\">\r\n    <td height=\"23\" colspan=\"" + std::to_string(span) +
         "\"><strong>" + std::string(text) + "</strong></td>\r\n  </tr>\r\n";
}

std::string PagerRowAndEnd(Fun& fun, int span, std::string_view base) {
  const GlobalState& g = Global();
  return "  <tr align=\"right\" class=\"tdbg\">\r\n    <td height=\"23\" colspan=\"" + std::to_string(span) + "\">" +
         fun.PageCode(Variant(std::string(base)), Variant(g.RecordCount), Variant(g.PageSize), Variant(g.PageNo))
             .Text() +
         "</td>\r\n  </tr>\r\n</table>\r\n";
}

}  // namespace qv

// The record page builders: page head, form table, list table, pager base.
#include "frame/entity_page.h"

#include "frame/global.h"
#include "frame/markup.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

namespace {
// Serves both form controls and the cells shown as text, so that their values stand in the page as
// text, not as markup.
std::string Html(const Variant& v) { return HtmlEscape(v.Text()); }

std::string TitleRow(int columns, std::string_view title) {
  return "  <tr class=\"topbg\">\r\n    <td colspan=\"" + std::to_string(columns) + "\" align=\"center\">" +
         std::string(title) + "</td>\r\n  </tr>\r\n";
}
}  // namespace

void WriteRecordPageHead(Fun& fun, std::string_view section) {
  fun.Header(Variant(std::string(kSystemTitle) + " -- " + std::string(section)), Variant(kStyleSheet),
             Variant(""), Variant(true));
  fun.LoadScript(Variant(kCommonScript));
}

std::string TextInput(std::string_view name, const Variant& value, int size) {
  const std::string n(name);
  return "<input name=\"" + n + "\" type=\"text\" id=\"" + n + "\" value=\"" + Html(value) + "\" size=\"" +
         std::to_string(size) + "\">";
}

std::string TextArea(std::string_view name, const Variant& text, std::string_view wrap) {
  const std::string n(name);
  std::string html = "<textarea name=\"" + n + "\" id=\"" + n + "\" cols=\"67\" rows=\"5\"";
  if (!wrap.empty()) html += " wrap=\"" + std::string(wrap) + "\"";
  return html + ">" + Html(text) + "</textarea>";
}

// The form tag opens inside the table and closes before it; the title and submit rows span 2
// columns, for a field's label and control.
std::string FormTable(const RecordForm& form) {
  std::string html = TableStart(770);
  html += "<form action=\"" + form.action + "\" method=\"post\" name=\"" + form.name + "\" id=\"" + form.name +
          "\">\r\n";
  html += TitleRow(2, form.title);
  for (const FormField& field : form.rows) {
    html += RecordFormRow(field.required ? "<font color=\"#FF0000\">" + field.label + "</font>" : field.label,
                          field.control);
  }
  html +=
      SpanningRow(2, "center", "<input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\"" + form.submit + "\">");
  return html + "</form>\r\n</table>\r\n";
}

// The header row sets the span, and nothing compares it with the cells. Each record row writes the
// name cell, one cell per entry of list.cells and the delete cell, so columns must hold
// cells.size() + 2 entries: 3 cells need 5 columns.
std::string ListTable(Fun& fun, const RecordList& list, const Variant& rows) {
  const int span = static_cast<int>(list.columns.size());
  std::string html = TableStart(770);
  html += TitleRow(span, list.title);
  html += "  <tr class=\"tdbg\" align=\"center\">\r\n";
  for (const ListColumn& column : list.columns) {
    html += column.width ? "    <td width=\"" + std::to_string(column.width) + "\">" : std::string("    <td>");
    html += column.header + "</td>\r\n";
  }
  html += "  </tr>\r\n";
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    // Each piece is appended in place, in room made once for rows of a usual size.
    constexpr size_t kRowBytes = 512;
    // A full page of 20 rows reserves 20 * 512 = 10,240 bytes beyond the text so far; longer rows
    // still fit, as the string grows.
    html.reserve(html.size() + static_cast<size_t>(table.RowCount()) * kRowBytes);
    constexpr std::string_view kCellStart = "    <td>", kCellEnd = "</td>\r\n";
    for (int r = 0; r <= table.UBoundRow(); ++r) {
      const std::string id = table.At(0, r).Text();
      const std::string name = table.At(list.name_column, r).Text();
      const std::string confirmed =
          list.confirm_column < 0 ? name : table.At(list.confirm_column, r).Text();
      html += kListRow;
      html.append("    <td><a href=\"").append(list.change_link).append(HtmlEscape(id)).append("\">");
      html.append(HtmlEscape(name)).append("</a>").append(kCellEnd);
      for (const ListCell& cell : list.cells) {
        html += kCellStart;
        if (cell.markup) {
          html += cell.markup(table, r);
        } else {
          const Variant& value = table.At(cell.column, r);
          // An AsStored value is HTML-encoded already; escaping it again would show the reader its
          // entities instead of the characters.
          html += cell.shown == Shown::AsText ? Html(value) : value.Text();
        }
        html += kCellEnd;
      }
      html.append("    <td><a href=\"#\" onclick=\"if(confirm('").append(list.confirm_prefix).append("确定要删除[");
      // The script escape comes first and the HTML escape goes around it, because the browser
      // undoes them in the opposite order: it decodes the attribute, then reads the script.
      // Swapped, a quote written as an HTML entity would be decoded before the script is read and
      // would end the literal.
      html.append(HtmlEscape(JsStringEscape(confirmed))).append("]？')){document.location.href='");
      html.append(list.delete_link).append(HtmlEscape(JsStringEscape(id))).append("'}\">删除</a>").append(kCellEnd);
      html += "  </tr>\r\n";
    }
  } else {
    html += SpanningRow(span, list.no_record_align, "<b>" + list.no_record + "</b>");
  }
  // Entity::ListPage sets PageSize and PageNo, and its query the RecordCount, so the list must be
  // queried before this builder runs; otherwise the pager shows whatever values were left.
  const GlobalState& g = Global();
  html += SpanningRow(
      span, "right",
      fun.PageCode(Variant(list.pager_base), Variant(g.RecordCount), Variant(g.PageSize), Variant(g.PageNo)).Text());
  return html + "</table>\r\n";
}

std::string PagerBaseWithKeys(std::string_view base, const std::vector<std::string_view>& keys) {
  std::string result(base);
  for (std::string_view key : keys) {
    const std::string value = CurrentRequest().QueryString(key).Text();
    if (value.empty()) continue;
    // The & needs a base that already carries a query string. With base "List?a=1", key "b"
    // holding "x" and key "c" blank, the result is "List?a=1&b=x".
    result.append("&").append(key).append("=").append(UrlEncodeCp936(value));
  }
  return result;
}

}  // namespace qv

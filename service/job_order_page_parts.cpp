// Pieces the job order pages share.
#include "service/job_order_page_parts.h"

#include "platform/text.h"

namespace qv::job_order_pages {

std::string ScriptData(const std::vector<std::pair<const char*, Variant>>& variables) {
  std::string html = "<Script Language=\"JavaScript\">\r\n";
  for (const auto& [name, text] : variables) {
    // Only the text is escaped. The name is written as given, so it has to be a valid script
    // identifier, as the pages' literal names are.
    html.append(" var ").append(name).append(" = \"").append(JsStringEscape(text.Text())).append("\";\r\n");
  }
  return html + "</Script>\r\n";
}

std::string TakenTime(const Variant& value) {
  if (!IsDate(value)) return value.Text();
  const DateValue date = value.CDate();
  // Cutting at five characters relies on two-digit hours: 14:05:09 becomes 14:05. The result is
  // not HTML-escaped, so the list and show pages escape it themselves.
  return FormatShortDate(date) + " " + FormatLongTime(date).substr(0, 5);
}

std::string Row(std::string_view cells) { return "  <tr class=\"tdbg\">\r\n" + std::string(cells) + "  </tr>\r\n"; }

std::string Cell(std::string_view content, std::string_view attributes) {
  std::string html = "    <td";
  if (!attributes.empty()) html.append(" ").append(attributes);
  return html.append(">").append(content).append("</td>\r\n");
}

// The handler lands between double quotes unescaped, so a string inside it needs single quotes.
std::string Button(std::string_view name, std::string_view caption, std::string_view on_click) {
  const std::string n(name);
  return "<input type=\"button\" name=\"" + n + "\" id=\"" + n + "\" value=\"" + std::string(caption) +
         "\" onClick=\"" + std::string(on_click) + "\">";
}

std::string Hidden(std::string_view name, const Variant& value) {
  const std::string n(name);
  return "<input type=\"hidden\" name=\"" + n + "\" id=\"" + n + "\" value=\"" + HtmlEscape(value.Text()) + "\">";
}

// The attributes follow the id directly and must bring their own leading blank, as in "
// style=...", or be empty. The title is markup; the show page passes a span. The form has no
// action and its button is no submit button, so a change is carried out by Button_ModifiOrder().
std::string CustomInfoEditor(std::string_view div_attributes, std::string_view title) {
  return "<div id=\"Div_CustomInfo\"" + std::string(div_attributes) + ">\r\n" + TableStart(250) +
         "<form name=\"Form_Product\" id=\"Form_Product\">\r\n"
         "  <tr class=\"topbg\">\r\n    <td align=\"center\">" + std::string(title) + "</td>\r\n  </tr>\r\n" +
         Row(Cell("<span id=\"Span_Product\">无自定义信息</span>")) +
         Row(Cell(Hidden("OrdNum", Variant("0")) + Button("Submit2", " 修 改 ", "Button_ModifiOrder()"),
                  "align=\"center\"")) +
         "</form>\r\n</table>\r\n</div>\r\n";
}

}  // namespace qv::job_order_pages

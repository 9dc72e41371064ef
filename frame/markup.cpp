// The page fragments that the pages of every area share.
#include "frame/markup.h"

#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

// Builds HTML fragments as strings, keeping no state and writing nothing out; callers join the
// pieces. Option is the one function that escapes its value and text, and RecordSelect and
// CodeSelect make their options through it. Select, PlaceholderSelect and the row functions insert
// their arguments as given, so callers must escape data before passing it. TableStart leaves its
// table open for the caller to close.
std::string TableStart(int width, int padding) {
  return R"(<table cellpadding=")" + std::to_string(padding) + R"(" cellspacing="1" border="0" width=")" +
         std::to_string(width) + "\" class=\"border\" align=\"center\">\r\n";
}

std::string Option(std::string_view value, std::string_view text, std::string_view attributes) {
  return R"(<option value=")" + HtmlEscape(value) + "\"" + std::string(attributes) + ">" + HtmlEscape(text) +
         "</option>";
}

std::string Select(std::string_view name, std::string_view options, std::string_view attributes) {
  const std::string n(name);
  return R"(<select name=")" + n + R"(" id=")" + n + "\"" + std::string(attributes) + ">" + std::string(options) +
         "</select>";
}

std::string PlaceholderSelect(std::string_view name, std::string_view placeholder, std::string_view on_change) {
  // An empty on_change leaves the attribute out altogether instead of writing an empty handler.
  const std::string handler = on_change.empty() ? "" : R"( onChange=")" + std::string(on_change) + "\"";
  return Select(name, R"(<option value="0">)" + std::string(placeholder) + "</option>", handler);
}

std::string RecordSelect(std::string_view name, std::string_view first, const Variant& rows) {
  std::string options = Option("0", first);
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    // UBoundRow is the last row's index, not a count, hence the <=. At takes the column first,
    // then the row.
    for (int r = 0; r <= table.UBoundRow(); ++r) options += Option(table.At(0, r).Text(), table.At(1, r).Text());
  }
  return Select(name, options);
}

std::string CodeSelect(std::string_view name, std::string_view first,
                       std::initializer_list<std::pair<int, const char*>> codes) {
  std::string options = Option("0", first);
  for (const auto& [code, text] : codes) options += Option(std::to_string(code), text);
  return Select(name, options);
}

std::string SpanningRow(int columns, std::string_view align, std::string_view content) {
  // Line ends stand in ordinary literals because a raw string would keep \r\n as four visible
  // characters.
  return "  <tr class=\"tdbg\">\r\n"
         R"(    <td colspan=")" +
         std::to_string(columns) + R"(" align=")" + std::string(align) + "\">" + std::string(content) +
         "</td>\r\n  </tr>\r\n";
}

std::string RecordFormRow(std::string_view label, std::string_view control) {
  return "  <tr class=\"tdbg\">\r\n"
         R"(    <td width="150" align="right">)" +
         std::string(label) + "</td>\r\n    <td>" + std::string(control) + "</td>\r\n  </tr>\r\n";
}

std::string DocumentTitleRow(std::string_view title, std::string_view row_start) {
  return std::string(row_start) +
         "\r\n"
         R"(    <td colspan="3" align="center">)" +
         std::string(title) + "</td>\r\n  </tr>\r\n";
}

std::string DocumentRow(std::string_view first, std::string_view second) {
  return "  <tr class=\"tdbg\">\r\n    <td>" + std::string(first) +
         "</td>\r\n"
         R"(    <td colspan="2">)" +
         std::string(second) + "</td>\r\n  </tr>\r\n";
}

std::string DocumentWideRow(std::string_view content, bool centred) {
  // The raw literal stops after the colspan value, so each branch below has to supply the bracket
  // that closes the cell's tag.
  return "  <tr class=\"tdbg\">\r\n"
         R"(    <td colspan="3")" +
         std::string(centred ? R"( align="center">)" : ">") + std::string(content) + "</td>\r\n  </tr>\r\n";
}

}  // namespace qv

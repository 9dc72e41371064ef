// The markup that the trade pages share.
#include "trade/trade_page_parts.h"

#include "frame/global.h"
#include "platform/text.h"

namespace qv {

std::string LineInput(std::string_view name, const Variant& value, int size, std::string_view extra, Shown shown) {
  const std::string n(name);
  // extra follows the closing quote of the size directly, so it must bring its own leading space:
  // 30 and " readonly" end in size="30" readonly. A stored remark is passed AsStored because
  // escaping would turn its &lt; into &amp;lt; and show the code instead of the sign.
  return "<input name=\"" + n + "\" type=\"text\" class=\"l_input\" id=\"" + n + "\" value=\"" +
         (shown == Shown::AsText ? HtmlEscape(value.Text()) : value.Text()) + "\" size=\"" + std::to_string(size) +
         "\"" + std::string(extra) + ">";
}

std::string NoRecordRow(int span, std::string_view text) {
  return "  <tr align=\"center\" class=\"tdbg\">\r\n    <td height=\"23\" colspan=\"" + std::to_string(span) +
         "\"><strong>" + std::string(text) + "</strong></td>\r\n  </tr>\r\n";
}

std::string PagerRowAndEnd(Fun& fun, int span, std::string_view base) {
  // The paging state is read at the time of the call, so the list has to be loaded first.
  const GlobalState& g = Global();
  return "  <tr align=\"right\" class=\"tdbg\">\r\n    <td height=\"23\" colspan=\"" + std::to_string(span) + "\">" +
         fun.PageCode(Variant(std::string(base)), Variant(g.RecordCount), Variant(g.PageSize), Variant(g.PageNo))
             .Text() +
         "</td>\r\n  </tr>\r\n</table>\r\n";
}

}  // namespace qv

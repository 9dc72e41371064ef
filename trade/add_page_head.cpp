// The sale and transfer add pages' own head, the product-names line and the autocomplete popup.
#include "trade/add_page_head.h"

#include "frame/fun.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

namespace {
// Builds the text around the add forms: two page heads, the script line with the product names and
// the autocomplete popup. JoinColumn makes one text of a column, ProductNamesLine turns such a
// text into a script statement, and the head functions take that statement as names_line and place
// it inside a script element. Nothing is written to a response here; the functions return strings
// for the caller to put together.
constexpr const char* kMeta = R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312">)";
constexpr const char* kAutoCss = R"(<link type="text/css" rel="stylesheet" href="/Css/Auto.css" />)";
constexpr const char* kAutocompleteScript = R"(<script language="javascript" src="/Script/Autocomplete.JS"></script>)";
constexpr const char* kBody = R"(<body onLoad="Load();" onclick="divclick();" onkeydown="KeyDown();">)";

// Ends every piece with CRLF, the last included, so results can be joined directly and a piece
// must not bring its own line end.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

std::string Title(std::string_view section) {
  return "<title>" + std::string(kSystemTitle) + " -- " + std::string(section) + "</title>";
}
}  // namespace

std::string JoinColumn(const Variant& rows, int column) {
  std::string joined;
  // Anything but a row array gives an empty text, so Rows is reached only when there are rows to
  // read.
  if (!rows.IsRows()) return joined;
  const RowArray& table = rows.Rows();
  // UBoundRow is the last index, not the count, hence the <=. The names A and B give "A|B".
  for (int r = 0; r <= table.UBoundRow(); ++r) {
    if (r > 0) joined += "|";
    joined += table.At(column, r).Text();
  }
  return joined;
}

std::string ProductNamesLine(std::string_view joined_names) {
  return "var Product_AutoStr =\"" + JsStringEscape(joined_names) + "\";";
}

std::string SaleAddPageHead(std::string_view names_line) {
  // names_line goes in unchanged between the script tags, so it must be a complete statement
  // without tags of its own.
  return Lines({"<html>", "<head>", kMeta, R"(<link type="text/css" rel="stylesheet" href="/Css/style.css" />)",
                kAutoCss, Title("销售管理"), R"(<script language="javascript" src="/Script/Vendition_Add.Js"></script>)",
                kAutocompleteScript, R"(<script language="javascript">)", names_line, "</script>", "</head>", kBody});
}

std::string TransferAddPageHead(std::string_view names_line) {
  // The calendar script stands after the external scripts, and the day, month and button texts are
  // set before Init() runs.
  return Lines({"<head>", R"(<link href="/Css/Style.Css" rel="stylesheet" type="text/css">)", kAutoCss,
                Title("同价调拨"), kMeta, R"(<script language="javascript" src="/Script/popupCalendar.js" ></script>)",
                R"(<script language="javascript" src="/Script/Prepare.Js"></script>)", kAutocompleteScript,
                R"(<script language="javascript" src="/Script/Comman.JS"></script>)", "</head>", "<script>",
                R"( var oCalendarChs=new PopupCalendar("oCalendarChs");   //初始化控件时,请给出实例名称:oCalendarChs)",
                R"( oCalendarChs.weekDaySting=new Array("日","一","二","三","四","五","六");)",
                R"( oCalendarChs.monthSting=new Array("一月","二月","三月","四月","五月","六月","七月","八月","九月","十月","十一月","十二月");)",
                R"( oCalendarChs.oBtnTodayTitle="今天";oCalendarChs.oBtnCancelTitle="取消";)",
                " oCalendarChs.Init();", names_line, "</script>", kBody});
}

std::string AutocompletePopup() {
  // The popup starts hidden. Cancelling the bubble keeps clicks inside it from reaching the body,
  // whose onclick calls divclick().
  return Lines({R"(<div id="__AutocompleteDiv" style="position: absolute;border: 1 solid #000000;display:none;height:180px;background:#FFFFFF;" onclick="event.cancelBubble=true">)",
                R"(<div class="sdiv" id="__AutocompleteDivlist" onclick="event.cancelBubble=true">)", "</div>",
                "</div>"});
}

}  // namespace qv

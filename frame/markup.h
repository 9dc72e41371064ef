// The page fragments that the pages of every area share: the framed centred tables, the list row,
// the options and selects, the spanning rows, and the rows of the record forms and of the trade
// documents' forms. Values from the database or the request are escaped for their place; labels,
// names, attributes and other constants are markup as given. Lines end in CR LF where noted.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/variant.h"

namespace qv {

// The 770-wide centred framed table that the forms and lists open (no line end).
inline constexpr std::string_view kWideTable =
    R"(<table cellpadding="2" cellspacing="1" border="0" width="770" class="border" align="center">)";

// A centred framed table of the width and cell padding, then CR LF.
std::string TableStart(int width, int padding = 2);

// The opening of a list's record row, then CR LF: centred, hand cursor, #E1F4EE, #CFF1DA under the
// pointer.
inline constexpr std::string_view kListRow =
    R"(  <tr align="center" style="cursor:hand;color:#000000;line-height: 120%;Word-break: keep-all;" )"
    R"(bgcolor="#E1F4EE" onmouseover="this.bgColor='#CFF1DA';" onmouseout="this.bgColor='#E1F4EE';">)"
    "\r\n";

// An option with the value and the text, both escaped; `attributes` (as " selected") follows the
// value's closing quote as given.
std::string Option(std::string_view value, std::string_view text, std::string_view attributes = {});
// A select whose name is also its id, holding `options`; `attributes` follow the id as given.
std::string Select(std::string_view name, std::string_view options, std::string_view attributes = {});
// A select holding only its placeholder option (value 0), which the page's script fills; with
// `on_change` it has that onChange handler.
std::string PlaceholderSelect(std::string_view name, std::string_view placeholder, std::string_view on_change = {});
// A select of a row array's records after the option "0" with `first`: column 0 as the value,
// column 1 as the text (Empty gives only the first).
std::string RecordSelect(std::string_view name, std::string_view first, const Variant& rows);
// A select of codes after the option "0" with `first`: each code with its text.
std::string CodeSelect(std::string_view name, std::string_view first,
                       std::initializer_list<std::pair<int, const char*>> codes);

// A row of class "tdbg" with one cell over `columns` columns, aligned as given: the submit rows, the
// no-record rows and the pager rows of the record forms and lists.
std::string SpanningRow(int columns, std::string_view align, std::string_view content);

// A row of the record forms: the right-aligned label cell 150 wide and the control's cell.
std::string RecordFormRow(std::string_view label, std::string_view control);

// The rows of the trade documents' three-column forms, each of class "tdbg" but the title row:
// the title over three columns (`row_start` is the row's opening tag) ...
std::string DocumentTitleRow(std::string_view title, std::string_view row_start = R"(  <tr class="topbg">)");
// ... a row of the first cell and the second over two columns ...
std::string DocumentRow(std::string_view first, std::string_view second);
// ... and a row of one cell over three columns, centred or not.
std::string DocumentWideRow(std::string_view content, bool centred);

}  // namespace qv

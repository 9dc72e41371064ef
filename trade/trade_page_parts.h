// Pieces of markup that the sale and transfer pages share: the document table, the line inputs of
// class "l_input", the selects offering a row array's records after a "0" option, and the list
// table's record row, no-record row and pager row. Values from the database or the request are
// escaped for their place; labels and other constants are markup as given. Lines end in CRLF.
#pragma once
#include <string>
#include <string_view>

#include "frame/entity_page.h"
#include "frame/fun.h"
#include "platform/variant.h"

namespace qv {

// The 770-wide centred table of the trade forms and lists.
inline constexpr const char* kDocumentTable =
    "<table cellpadding=\"2\" cellspacing=\"1\" border=\"0\" width=\"770\" class=\"border\" align=\"center\">";

// A text input of class "l_input" whose name is also its id; `extra` (as " readonly") follows the size.
// The value is escaped, or written as stored (a remark stored HTML-encoded).
std::string LineInput(std::string_view name, const Variant& value, int size, std::string_view extra = {},
                      Shown shown = Shown::AsText);
// A select whose name is also its id: the option "0" with `first`, then one option per row of
// `rows` (Empty gives none): column 0 as the value, column 1 as the text.
std::string RecordSelect(std::string_view name, std::string_view first, const Variant& rows);
// A select of codes: the option "0" "请选择", then each code with its text.
std::string CodeSelect(std::string_view name, std::initializer_list<std::pair<int, const char*>> codes);

// The title row of the forms: one cell over three columns. `row_start` is the row's opening tag.
std::string FormTitleRow(std::string_view title, std::string_view row_start = "  <tr class=\"topbg\">");
// A form row of class "tdbg": the first cell, and the second over two columns.
std::string FormRow(std::string_view first, std::string_view second);
// A form row of class "tdbg" with one cell over three columns, centred or not.
std::string WideFormRow(std::string_view content, bool centred);

// The list row of the record lists: centred, hand cursor, #E1F4EE, #CFF1DA under the pointer.
std::string ListRowStart();
// The list's row for no records: the bold text over `span` columns.
std::string NoRecordRow(int span, std::string_view text);
// The pager row over `span` columns from the request's paging state, then the end of the table.
std::string PagerRowAndEnd(Fun& fun, int span, std::string_view base);

}  // namespace qv

// Pieces of markup that the trade pages share beyond those of frame/markup.h: the line inputs of
// class "l_input", and the list table's no-record row and pager row. Values from the database or the
// request are escaped for their place; labels and other constants are markup as given. Lines end in
// CRLF.
#pragma once
#include <string>
#include <string_view>

#include "frame/entity_page.h"
#include "frame/fun.h"
#include "frame/markup.h"
#include "platform/variant.h"

namespace qv {

// A text input of class "l_input" whose name is also its id; `extra` (as " readonly") follows the size.
// The value is escaped, or written as stored (a remark stored HTML-encoded).
std::string LineInput(std::string_view name, const Variant& value, int size, std::string_view extra = {},
                      Shown shown = Shown::AsText);
// The list's row for no records: the bold text over `span` columns.
std::string NoRecordRow(int span, std::string_view text);
// The pager row over `span` columns from the request's paging state, then the end of the table.
std::string PagerRowAndEnd(Fun& fun, int span, std::string_view base);

}  // namespace qv

// The one name rule of products and sorts, shared by the catalogue's setters and the trade rows: a
// name must fit every packing that carries it (the page data joined by "##", the lookup cache's
// "@@" and "$", the custom item lists' "|", the trade product list's control separators) and stand in
// a quoted script or SQL text. Other characters, "&", "<" and ">" among them, are stored as typed and
// escaped where a page writes them.
#pragma once
#include <string_view>

namespace qv::database {

// True when the name holds none of: a control character, a quote, the backslash, "|", "$", "##" or
// "@@", and neither begins nor ends with "#". The empty name passes; the setters and the row check
// refuse it with their own message.
bool IsPackableName(std::string_view name);
// True when the text holds a control character (C0, DEL or C1), which no packing field may carry.
bool HasControlCharacter(std::string_view text);

}  // namespace qv::database

// What the trade add pages write around their forms. They call neither Fun.Header nor LoadScript:
// the whole page, head included, goes into Html. Here are the sale and transfer heads, the line that
// hands the row scripts the product names, and the autocomplete popup that follows each add form.
// Every line ends in CRLF.
#pragma once
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace qv {

// The texts of a column of a row array (or of Empty) joined by "|", in the order of the rows.
std::string JoinColumn(const Variant& rows, int column);
// "var Product_AutoStr =" and the names (joined by "|") as a script string literal, then ";". The
// names are escaped for the literal; a name without quotes, backslashes or "</" comes out as stored.
std::string ProductNamesLine(std::string_view joined_names);

std::string SaleAddPageHead(std::string_view names_line);
// The transfer head also sets up the date calendar oCalendarChs ahead of the names line.
std::string TransferAddPageHead(std::string_view names_line);

// The hidden popup of the autocomplete script, after the add form.
std::string AutocompletePopup();

}  // namespace qv

// Pieces the job order pages share: the script data lines that hand the lookup texts to the browser
// scripts, the time an order was taken as the pages show it, the rows and cells of their framed
// tables (frame/markup.h opens them), and the controls the scripts work with. Values are escaped for
// their place; labels, names and attributes are markup as given.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/markup.h"
#include "platform/variant.h"

namespace qv::job_order_pages {

inline constexpr const char* kHostingPage = "JobOrder.asp";
inline constexpr const char* kShowLink = "JobOrder.asp?Action=Modifi&Id=";

// "<Script Language="JavaScript">", one line ` var NAME = "TEXT";` per variable (the text escaped for
// the string literal), "</Script>", each followed by CR LF.
std::string ScriptData(const std::vector<std::pair<const char*, Variant>>& variables);

// The server's short date, a blank and the time as hours and minutes (24-hour); a value that is no
// date is written as its text.
std::string TakenTime(const Variant& value);

// "  <tr class="tdbg">", the cells, "  </tr>", each line ended by CR LF.
std::string Row(std::string_view cells);
// "    <td ATTRIBUTES>CONTENT</td>" and CR LF.
std::string Cell(std::string_view content, std::string_view attributes = {});

std::string Button(std::string_view name, std::string_view caption, std::string_view on_click);
std::string Hidden(std::string_view name, const Variant& value);

// The custom information editor: the block Div_CustomInfo (its attributes as given) holding the form
// Form_Product with the title row, the span Span_Product that the script fills ("无自定义信息" until
// then), and the hidden OrdNum (0) beside the change button Submit2.
std::string CustomInfoEditor(std::string_view div_attributes, std::string_view title);

}  // namespace qv::job_order_pages

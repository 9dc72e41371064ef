// What the sort and product pages share: their page head, and the script data that hands table rows
// and loaded records to the browser scripts as string literals whose fields are joined by "##".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frame/fun.h"
#include "platform/variant.h"

namespace qv {

inline constexpr const char* kScriptBlockStart = "<Script Language=\"JavaScript\">\r\n";
inline constexpr const char* kScriptBlockEnd = "</Script>\r\n";

// Header with "<system title> -- <section>", the stylesheet, the body attributes and caching off,
// then each script in the order given.
void WriteCataloguePageHead(Fun& fun, std::string_view section, std::string_view body_attributes,
                            const std::vector<const char*>& scripts);

// The values joined by "##" between double quotes, each escaped for a JavaScript string literal: a
// value without \ ' " line breaks or "</" comes out as stored, and "##" inside a value splits there.
std::string ScriptRecord(const std::vector<Variant>& values);

// The script lines of one table: "var <count> = n;", "var <array> = new Array(<count>);" and per row
// "<array>[i] = "<record of the fields>";", each line ending in CR LF; `rows` is a row array or Empty.
struct ScriptArray {
  std::string_view count;
  std::string_view array;
  std::vector<int> fields;
  std::string_view indent = "";      // ahead of the count and array lines
  std::string_view row_indent = "";  // ahead of each row's line
};
std::string ScriptArrayLines(const ScriptArray& shape, const Variant& rows);

}  // namespace qv

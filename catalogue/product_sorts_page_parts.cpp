// The page head and script data of the sort and product pages.
#include "catalogue/product_sorts_page_parts.h"

#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

void WriteCataloguePageHead(Fun& fun, std::string_view section, std::string_view body_attributes,
                            const std::vector<const char*>& scripts) {
  fun.Header(Variant(std::string(kSystemTitle) + " -- " + std::string(section)), Variant(kStyleSheet),
             Variant(body_attributes), Variant(true));
  for (const char* script : scripts) fun.LoadScript(Variant(script));
}

std::string ScriptRecord(const std::vector<Variant>& values) {
  std::string record = "\"";
  for (size_t i = 0; i < values.size(); ++i) {
    // A value keeps its place even when it is empty, so a script can split the record by position:
    // 7, an empty text and B give "7####B". With no values the record is a bare pair of quotes.
    if (i > 0) record += "##";
    record += JsStringEscape(values[i].Text());
  }
  return record + "\"";
}

std::string ScriptArrayLines(const ScriptArray& shape, const Variant& rows) {
  // Anything that is not a row array counts as no rows. Both variables are still declared, as 0
  // and an empty array, so a script can loop over them without testing that they exist.
  const int count = rows.IsRows() ? rows.Rows().RowCount() : 0;
  const std::string indent(shape.indent), count_name(shape.count), array_name(shape.array);
  std::string lines = indent + "var " + count_name + " = " + std::to_string(count) + ";\r\n";
  lines += indent + "var " + array_name + " = new Array(" + count_name + ");\r\n";
  for (int r = 0; r < count; ++r) {
    std::vector<Variant> values;
    // At takes the column first, then the row.
    for (const int field : shape.fields) values.push_back(rows.Rows().At(field, r));
    lines += std::string(shape.row_indent) + array_name + "[" + std::to_string(r) + "] = " + ScriptRecord(values) +
             ";\r\n";
  }
  return lines;
}

}  // namespace qv

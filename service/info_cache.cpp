// The packing of the lookup cache's row arrays into the lookup texts of the order pages.
#include "service/info_cache.h"

#include "platform/row_array.h"

namespace qv {

std::string InfoString(const Variant& rows) {
  std::string text;
  if (!rows.IsRows()) return text;
  const RowArray& array = rows.Rows();
  for (int row = 0; row <= array.UBoundRow(); ++row) {
    if (row > 0) text += "@@";
    for (int field = 0; field <= array.UBoundField(); ++field) {
      if (field > 0) text += "$";
      text += array.At(field, row).Text();
    }
  }
  return text;
}

std::string InfoColumn(const Variant& rows, int column) {
  std::string text;
  if (!rows.IsRows()) return text;
  const RowArray& array = rows.Rows();
  for (int row = 0; row <= array.UBoundRow(); ++row) {
    if (row > 0) text += "|";
    text += array.At(column, row).Text();
  }
  return text;
}

}  // namespace qv

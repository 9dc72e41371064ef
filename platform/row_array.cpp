// RowArray: the bounds check of the field-then-row index (the platform's "subscript out of range").
#include "platform/row_array.h"

#include "platform/errors.h"

namespace qv {

size_t RowArray::Index(int field, int row) const {
  if (field < 0 || field >= fields_ || row < 0 || row >= rows_) {
    throw PlatformError(ErrorCode::InvalidProcedureCall, "Subscript out of range");
  }
  // The cells of one row lie next to each other.
  return size_t(row) * size_t(fields_) + size_t(field);
}

}  // namespace qv

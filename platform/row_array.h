// RowArray: the two-dimensional array that GetRows returns, indexed by field, then row, in the column
// order of the query. Shared read-only once built, so the application-wide lookup cache is cheap to copy.
#pragma once
#include <string>
#include <vector>

#include "platform/variant.h"

namespace qv {

class RowArray {
 public:
  RowArray(int fields, int rows) : fields_(fields), rows_(rows), cells_(size_t(fields) * rows) {}
  // The rows whose cells lie one row after the other in the given order.
  RowArray(int fields, std::vector<Variant> cells)
      : fields_(fields), rows_(fields > 0 ? static_cast<int>(cells.size() / size_t(fields)) : 0),
        cells_(std::move(cells)) {}
  int FieldCount() const { return fields_; }
  int RowCount() const { return rows_; }
  // The platform's UBound of dimension 1 (fields) and 2 (rows).
  int UBoundField() const { return fields_ - 1; }
  int UBoundRow() const { return rows_ - 1; }
  const Variant& At(int field, int row) const { return cells_.at(Index(field, row)); }
  Variant& At(int field, int row) { return cells_.at(Index(field, row)); }

 private:
  size_t Index(int field, int row) const;
  int fields_;
  int rows_;
  std::vector<Variant> cells_;
};

}  // namespace qv

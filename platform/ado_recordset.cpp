// Recordset: the rows of one statement, materialised when it ran, with a forward-only cursor. The rows
// are held as the row array GetRows hands over, so reading them all copies nothing.
#include "platform/ado.h"
#include "platform/errors.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv::ado {

namespace {
// Lays the cells out row after row, so with 3 fields the cell of field 2 in row 1 lands at 1 * 3 +
// 2 = 5. Each row must hold exactly `fields` cells, or the cells of later rows shift.
std::shared_ptr<const RowArray> ArrayOf(int fields, std::vector<std::vector<Variant>> rows) {
  std::vector<Variant> cells;
  cells.reserve(size_t(fields) * rows.size());
  for (std::vector<Variant>& row : rows) {
    for (Variant& cell : row) cells.push_back(std::move(cell));
  }
  return std::make_shared<const RowArray>(fields, std::move(cells));
}
}  // namespace

// The field count comes from the member, since the parameter is already moved from; names_ must
// therefore stay declared before rows_ in the class.
Recordset::Recordset(std::vector<std::string> names, std::vector<std::vector<Variant>> rows)
    : names_(std::move(names)), rows_(ArrayOf(static_cast<int>(names_.size()), std::move(rows))) {}

Recordset::Recordset(std::vector<std::string> names, std::shared_ptr<const RowArray> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {}

namespace {
[[noreturn]] void RaiseClosed() {
  throw PlatformError(ErrorCode::InvalidProcedureCall, "operation is not allowed when the recordset is closed");
}
}  // namespace

bool Recordset::Eof() const {
  // Close drops the row array, so this test must come before rows_ is touched.
  if (!open_) RaiseClosed();
  return position_ >= rows_->RowCount();
}

// The cursor never moves back, so it stands before the first row only when there is none.
bool Recordset::Bof() const {
  if (!open_) RaiseClosed();
  return rows_->RowCount() == 0;
}

Variant Recordset::Fields(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    // Of fields with the same name the first wins. The index overload makes the closed and
    // end-of-rows tests.
    if (EqualsNoCase(names_[i], name)) return Fields(static_cast<int>(i));
  }
  if (!open_) RaiseClosed();
  throw PlatformError(ErrorCode::ItemNotFound, "item not found in the collection");
}

Variant Recordset::Fields(int index) const {
  if (!open_) RaiseClosed();
  if (index < 0 || index >= FieldCount()) {
    throw PlatformError(ErrorCode::ItemNotFound, "item not found in the collection");
  }
  if (Eof()) throw PlatformError(ErrorCode::NoCurrentRecord, "either BOF or EOF is true");
  return rows_->At(index, position_);
}

// Reads only the names, which Close keeps, so it also answers on a closed recordset.
int Recordset::FieldCount() const { return static_cast<int>(names_.size()); }

const std::string& Recordset::FieldName(int index) const {
  if (index < 0 || index >= FieldCount()) {
    throw PlatformError(ErrorCode::ItemNotFound, "item not found in the collection");
  }
  return names_[static_cast<size_t>(index)];
}

void Recordset::MoveNext() {
  // Eof also raises when closed; this test keeps position_ from passing the row count.
  if (Eof()) throw PlatformError(ErrorCode::NoCurrentRecord, "either BOF or EOF is true");
  ++position_;
}

Variant Recordset::GetRows() {
  if (Eof()) return {};
  std::shared_ptr<const RowArray> rest = rows_;
  // From the first row the array itself is shared. Later only the unread rows are copied: at
  // position 2 of 5, rows 2 to 4 become rows 0 to 2.
  if (position_ > 0) {
    const int fields = FieldCount();
    auto array = std::make_shared<RowArray>(fields, rows_->RowCount() - position_);
    for (int row = 0; row < array->RowCount(); ++row) {
      for (int field = 0; field < fields; ++field) array->At(field, row) = rows_->At(field, position_ + row);
    }
    rest = std::move(array);
  }
  // Leaves the cursor at the end, so a second call gives Empty.
  position_ = rows_->RowCount();
  return Variant(std::move(rest));
}

void Recordset::Close() {
  open_ = false;
  // Gives up only this reference; an array that GetRows handed out lives on with its holder.
  rows_.reset();
}

}  // namespace qv::ado

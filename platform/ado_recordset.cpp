// Recordset: the rows of one statement, materialised when it ran, with a forward-only cursor.
#include "platform/ado.h"
#include "platform/errors.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv::ado {

Recordset::Recordset(std::vector<std::string> names, std::vector<std::vector<Variant>> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {}

namespace {
[[noreturn]] void RaiseClosed() {
  throw PlatformError(ErrorCode::InvalidProcedureCall, "operation is not allowed when the recordset is closed");
}
}  // namespace

bool Recordset::Eof() const {
  if (!open_) RaiseClosed();
  return position_ >= rows_.size();
}

// The cursor never moves back, so it stands before the first row only when there is none.
bool Recordset::Bof() const {
  if (!open_) RaiseClosed();
  return rows_.empty();
}

Variant Recordset::Fields(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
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
  return rows_[position_][index];
}

int Recordset::FieldCount() const { return static_cast<int>(names_.size()); }

void Recordset::MoveNext() {
  if (Eof()) throw PlatformError(ErrorCode::NoCurrentRecord, "either BOF or EOF is true");
  ++position_;
}

Variant Recordset::GetRows() {
  if (Eof()) return {};
  const int fields = FieldCount();
  const int rows = static_cast<int>(rows_.size() - position_);
  auto array = std::make_shared<RowArray>(fields, rows);
  for (int row = 0; row < rows; ++row) {
    std::vector<Variant>& source = rows_[position_ + row];
    for (int field = 0; field < fields; ++field) array->At(field, row) = std::move(source[field]);
  }
  position_ = rows_.size();
  return Variant(std::shared_ptr<const RowArray>(std::move(array)));
}

void Recordset::Close() {
  open_ = false;
  rows_.clear();
}

}  // namespace qv::ado

// Reading the posted product rows of a trade add form, validating their fields, and packing them.
#include "trade/product_list.h"

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "frame/entity_rules.h"
#include "frame/fun.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "trade/document_rules.h"

namespace qv {

namespace {

// The longest row in characters: its fields at their limits and the separators.
constexpr int kLongestRow = kProductNameWidth + 2 * kRowAmountLength + 9 + kRowRemarkWidth + 5;
static_assert(kMaxProductRows * kLongestRow <= kProductListSize);

enum Field { kName, kPrice, kNumber, kTotal, kRemark, kFieldCount };
constexpr const char* kFieldNames[kFieldCount] = {"ProductName_", "Price_", "Number_", "Total_", "Remark_"};

using PostedRow = std::array<std::string, kFieldCount>;

// The field and row number of an input named "<field><n>"; false for other inputs.
bool RowInput(std::string_view key, Field& field, int64_t& number) {
  for (int f = 0; f < kFieldCount; ++f) {
    const std::string_view prefix = kFieldNames[f];
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9) continue;
    if (!EqualsNoCase(key.substr(0, prefix.size()), prefix)) continue;
    const std::string_view digits = key.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    field = static_cast<Field>(f);
    number = std::stoll(std::string(digits));
    return true;
  }
  return false;
}

[[noreturn]] void Refuse(const char* message) {
  Fun().CueBox(Variant(message), Variant(CueURL_Back));
  StopRequest();  // CueBox has stopped already: an alert that goes back always does
}

void CheckAmount(const std::string& amount, const char* not_numeric, const char* too_long) {
  if (!IsNumericText(amount)) Refuse(not_numeric);
  if (amount.size() > size_t(kRowAmountLength)) Refuse(too_long);
  if (!IsCurrencyAmount(Variant(amount))) Refuse(not_numeric);
}

// The row's fields in the order of its shape, after their tests.
std::vector<std::string> CheckedRow(const PostedRow& row, database::ProductRowShape shape) {
  const bool priced = shape == database::ProductRowShape::Priced;
  if (row[kName].empty()) Refuse("请填写产品名称!");
  if (!database::IsProductNameText(row[kName])) Refuse("产品名称中含有非法字符!");
  if (text_rules::DisplayWidth(row[kName]) > kProductNameWidth) Refuse("产品名称的长度不能大于100字节");
  if (priced) CheckAmount(row[kPrice], "产品单价只能是数字!", "产品单价的长度不能大于20字节");
  if (!database::IsQuantityText(row[kNumber])) Refuse("产品数量只能是正整数!");
  if (priced) CheckAmount(row[kTotal], "产品金额只能是数字!", "产品金额的长度不能大于20字节");
  if (!database::IsRowRemarkText(row[kRemark])) Refuse("产品备注中含有非法字符!");
  if (text_rules::DisplayWidth(row[kRemark]) > kRowRemarkWidth) Refuse("产品备注的长度不能大于100字节");
  if (priced) return {row[kName], row[kPrice], row[kNumber], row[kTotal], row[kRemark]};
  return {row[kName], row[kNumber], row[kRemark]};
}

// The posted row inputs by row number, gathered in one pass over the form: each input's value is the
// one Form gives (names compared without regard to case, the values of a repeated name joined by
// ", "). A form with more row inputs than kMaxPostedRows rows can hold is refused before any row is
// built.
std::map<int64_t, PostedRow> PostedRows(const Request& request) {
  struct RowValue {
    Field field;
    int64_t number;
    std::string value;
  };
  std::vector<RowValue> values;
  std::unordered_map<std::string, size_t> by_name;
  for (const auto& [key, value] : request.FormFields()) {
    Field field;
    int64_t number;
    if (!RowInput(key, field, number)) continue;
    const auto [found, added] = by_name.try_emplace(LCase(key), values.size());
    if (!added) {
      values[found->second].value.append(", ").append(value);
      continue;
    }
    if (values.size() >= size_t(kMaxPostedRows) * kFieldCount) Refuse("产品不能超过30行!");
    values.push_back({field, number, value});
  }
  std::map<int64_t, PostedRow> posted;
  for (const RowValue& input : values) posted[input.number][input.field] = Trim(input.value);
  return posted;
}

}  // namespace

std::string ProductListFromForm(const Request& request, database::ProductRowShape shape) {
  const std::map<int64_t, PostedRow> posted = PostedRows(request);
  std::vector<const PostedRow*> filled;
  const bool priced = shape == database::ProductRowShape::Priced;
  for (const auto& [number, row] : posted) {
    const bool blank = row[kName].empty() && row[kNumber].empty() && row[kRemark].empty() &&
                       (!priced || (row[kPrice].empty() && row[kTotal].empty()));
    if (!blank) filled.push_back(&row);
  }
  if (filled.size() > size_t(kMaxProductRows)) Refuse("产品不能超过30行!");
  std::vector<std::vector<std::string>> rows;
  for (const PostedRow* row : filled) rows.push_back(CheckedRow(*row, shape));
  return database::PackProductRows(rows);
}

}  // namespace qv

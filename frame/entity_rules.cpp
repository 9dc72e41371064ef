// The setter kinds as field rules, and the tests they run on a stored value.
#include "frame/entity_rules.h"

#include <cmath>
#include <optional>

#include "database/product_names.h"
#include "frame/fun.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

namespace {
// The tests whose message is given, in order.
std::vector<Test> Present(std::initializer_list<Test> tests) {
  // An empty message switches its test off; the remaining tests keep their order, which decides
  // the alert a value gets.
  std::vector<Test> kept;
  for (const Test& test : tests) {
    if (!test.message.empty()) kept.push_back(test);
  }
  return kept;
}
}  // namespace

// The three tests stay even when a message is empty. Their order gives a blank value its own
// message before the number test, and empty_leads applies to that blank answer alone.
FieldRule KeyIdRule(std::string_view empty, std::string_view not_numeric, std::string_view zero,
                    Leads empty_leads, Stored stored) {
  return {stored,
          {},
          0,
          {{Check::Empty, empty, empty_leads}, {Check::NotWholeNumber, not_numeric}, {Check::Zero, zero}}};
}

// Tests in the order of KeyIdRule, but an empty message drops its test: without a zero message, no
// Zero test runs.
FieldRule RequiredChoiceRule(std::string_view empty, std::string_view not_numeric, std::string_view zero,
                             Leads empty_leads, Stored stored) {
  return {stored, {}, 0,
          Present({{Check::Empty, empty, empty_leads}, {Check::NotWholeNumber, not_numeric}, {Check::Zero, zero}})};
}

// A blank value becomes "0" and Entity::Assign returns before the test; an entered 0 meets no Zero
// test.
FieldRule OptionalChoiceRule(std::string_view not_numeric, Stored stored) {
  return {stored, "0", 0, {{Check::NotWholeNumber, not_numeric}}};
}

// Blank trims before it looks, so text of spaces alone is refused as empty.
FieldRule RequiredTextRule(int width_limit, std::string_view empty, std::string_view bad_word,
                           std::string_view too_wide, Stored stored) {
  return {stored, {}, width_limit,
          {{Check::Blank, empty}, {Check::BadWord, bad_word}, {Check::TooWide, too_wide}}};
}

// A name that cannot be packed is answered with the bad-word message, ahead of the width test.
FieldRule ProductNameRule(int width_limit, std::string_view empty, std::string_view bad_word,
                          std::string_view too_wide, Stored stored) {
  return {stored,
          {},
          width_limit,
          {{Check::Blank, empty},
           {Check::BadWord, bad_word},
           {Check::NotPackableName, bad_word},
           {Check::TooWide, too_wide}}};
}

FieldRule OptionalTextRule(int width_limit, std::string_view bad_word, std::string_view too_wide, Stored stored) {
  return {stored, {}, width_limit, {{Check::BadWord, bad_word}, {Check::TooWide, too_wide}}};
}

FieldRule RequiredPhoneRule(std::string_view empty, std::string_view not_numeric, std::string_view too_wide,
                            Stored stored) {
  return {stored, {}, kPhoneWidth,
          {{Check::Empty, empty}, {Check::NotNumeric, not_numeric}, {Check::TooWide, too_wide}}};
}

// empty_stores is set here whatever its text, so a blank number is replaced by it and never meets
// the tests.
FieldRule OptionalPhoneRule(std::string_view empty_stores, std::string_view not_numeric,
                            std::string_view too_wide, Stored stored) {
  return {stored, empty_stores, kPhoneWidth, {{Check::NotNumeric, not_numeric}, {Check::TooWide, too_wide}}};
}

FieldRule CodeRule(int width_limit, std::string_view empty, std::string_view not_letter_number,
                   std::string_view too_wide, Stored stored) {
  return {stored, {}, width_limit,
          Present({{Check::Empty, empty}, {Check::NotLetterNumber, not_letter_number}, {Check::TooWide, too_wide}})};
}

FieldRule DateRule(std::string_view empty, std::string_view not_date, Stored stored) {
  return {stored, {}, 0, {{Check::Empty, empty}, {Check::NotDate, not_date}}};
}

// The sign is not tested: NotAmount refuses what is not a number or lies outside the currency
// range.
FieldRule AmountRule(std::string_view empty, std::string_view not_numeric, Leads empty_leads, Stored stored) {
  return {stored, {}, 0, Present({{Check::Empty, empty, empty_leads}, {Check::NotAmount, not_numeric}})};
}

FieldRule ListTextRule(std::string_view empty, Stored stored) {
  return {stored, {}, 0, {{Check::Empty, empty}}};
}

FieldRule IdListRule(std::string_view empty, std::string_view not_id_list, Stored stored) {
  // Without a message for blank values the list is optional: a blank one takes empty_stores and
  // skips NotIdList, which would refuse text without digits.
  if (empty.empty()) return {stored, "", 0, {{Check::NotIdList, not_id_list}}};
  return {stored, {}, 0, {{Check::Empty, empty}, {Check::NotIdList, not_id_list}}};
}

FieldRule ItemValuesRule(int width_limit, std::string_view too_wide, std::string_view not_item_list, Stored stored) {
  return {stored, {}, width_limit, {{Check::TooWide, too_wide}, {Check::NotItemList, not_item_list}}};
}

// NotWholeNumber alone reads the range, so a rule without that test behaves as before. With least
// 1 and most 100, the value 101 gets the not-numeric message.
FieldRule Within(FieldRule rule, WholeRange range) {
  rule.whole_range = range;
  return rule;
}

bool IsWholeNumber(const Variant& value, WholeRange range) {
  if (!IsNumeric(value)) return false;
  if (!value.IsString()) {
    const double number = value.CDbl();
    // A fraction fails because it differs from its truncation, as 2.5 does from 2. Both bounds are
    // inclusive.
    return number == std::trunc(number) && number >= double(range.least) && number <= double(range.most);
  }
  // Read from the text itself, so that no digit is lost to a double.
  const std::optional<int32_t> number = WholeNumber32(value.Str());
  return number && *number >= range.least && *number <= range.most;
}

bool IsCurrencyAmount(const Variant& value) {
  if (!IsNumeric(value)) return false;
  try {
    value.CCur();  // raises the platform's overflow outside the range
    return true;
  } catch (const PlatformError& error) {
    if (error.code() != ErrorCode::Overflow) throw;
    return false;
  }
}

// digit_before holds just after a digit, so a bar needs a number before it and the text must end
// in one: "12|7" passes, while "|7", "12||7", "12|" and empty text fail.
bool IsIdList(std::string_view text) {
  bool digit_before = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit_before = true;
    } else if (c == '|' && digit_before) {
      digit_before = false;
    } else {
      return false;
    }
  }
  return digit_before;
}

bool IsItemList(std::string_view text) {
  if (text.empty()) return true;
  bool entry_has_text = false;
  for (const char c : text) {
    if (c == '#' || c == '$') return false;
    if (c == '|') {
      if (!entry_has_text) return false;
      entry_has_text = false;
    } else {
      entry_has_text = true;
    }
  }
  return entry_has_text;
}

namespace {
bool Fails(Check check, const Variant& v, const FieldRule& rule) {
  switch (check) {
    case Check::Empty: return v.IsBlank();
    case Check::Blank: return Trim(v.Text()).empty();
    case Check::NotNumeric: return !IsNumeric(v);
    case Check::NotWholeNumber: return !IsWholeNumber(v, rule.whole_range);
    case Check::NotAmount: return !IsCurrencyAmount(v);
    case Check::Zero: return IsNumeric(v) && v.CDbl() == 0;
    case Check::BadWord: return text_rules::HasBadWord(v.Text());
    case Check::TooWide: return text_rules::DisplayWidth(v.Text()) > rule.width_limit;
    case Check::NotLetterNumber: return !text_rules::IsLetterNumber(v.Text());
    case Check::NotDate: return !IsDate(v);
    case Check::NotIdList: return !IsIdList(v.Text());
    case Check::NotPackableName: return !database::IsPackableName(v.Text());
    case Check::NotItemList: return !IsItemList(v.Text());
  }
  return false;
}
}  // namespace

// The pointer leads into rule.tests, so it holds only while the rule lives unchanged; null means
// the value passed.
const Test* FirstFailure(const FieldRule& rule, const Variant& stored) {
  for (const Test& test : rule.tests) {
    if (Fails(test.check, stored, rule)) return &test;
  }
  return nullptr;
}

Variant StoredForm(const FieldRule& rule, const Variant& value) {
  switch (rule.stored) {
    case Stored::AsGiven: return value;
    case Stored::Trimmed: return value.IsString() ? Variant(Trim(value.Str())) : value;
    case Stored::TrimmedOfTabs: return value.IsString() ? Variant(TrimBlanksAndTabs(value.Str())) : value;
    case Stored::HtmlEncoded: return value.IsNull() ? Variant() : Variant(text_rules::HtmlEncode(value.Text()));
    case Stored::SqlQuoted: return Variant(text_rules::SqlIn(value.Text()));
  }
  return value;
}

}  // namespace qv

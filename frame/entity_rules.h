// The setter kinds of the record classes as field rules: how a value is stored, then which tests run
// on the stored form, in order, each with its message and where its refusal sends the browser. A
// record class states one rule per property; Entity::Assign stores and tests by it.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace qv {

// Where a refusal sends the browser after its alert: back, or to the object's FileNames.
enum class Leads { Back, ToFileNames };

// The form a setter stores before it tests. TrimmedOfTabs also drops the tabs at the ends: the form
// of a name that is looked up by what was typed.
enum class Stored { AsGiven, Trimmed, TrimmedOfTabs, HtmlEncoded, SqlQuoted };

enum class Check {
  Empty,            // equal to the empty text (a property never assigned is empty too)
  Blank,            // empty, or blanks only: a required name of blanks names nothing
  NotNumeric,       // fails the strict number test (an empty value fails it)
  NotWholeNumber,   // fails the number test, has a fraction, or lies outside the rule's whole range
  NotAmount,        // fails the number test or lies outside the range of a currency value
  Zero,             // numerically 0 ("0", "00", " 0 ", "0.0")
  BadWord,          // holds a character that BadWord refuses
  TooWide,          // StrLen above the rule's width limit
  NotLetterNumber,  // holds something other than ASCII letters and digits
  NotDate,          // not a date or time the platform recognises
  NotIdList,        // not decimal ids joined by "|" (see IsIdList)
  NotPackableName,  // refused by the shared name rule of products and sorts (database/product_names.h)
  NotItemList,      // not an item list of the catalogue (see IsItemList)
};

struct Test {
  Check check;
  std::string_view message;
  Leads leads = Leads::Back;
};

// The values an id or code may take: a whole number within 32 bits unless the rule narrows it to
// what its column or procedure parameter holds.
struct WholeRange {
  int64_t least = std::numeric_limits<int32_t>::min();
  int64_t most = std::numeric_limits<int32_t>::max();
};
// The codes that a procedure takes as a byte (a job order's state and type, a sale's state).
inline constexpr WholeRange kByteRange{0, 255};

struct FieldRule {
  Stored stored = Stored::AsGiven;
  // When set, an empty value is stored as this text and the setter ends untested.
  std::optional<std::string_view> empty_stores;
  int width_limit = 0;
  std::vector<Test> tests;
  WholeRange whole_range{};
};

inline constexpr int kPhoneWidth = 14;

// The kinds. Ids and choices take whole numbers only (see WholeRange), amounts only numbers that a
// currency value holds. A message left empty drops its test where the kind allows a class to leave it out; every
// kind stores as given unless the class asks for another form.
FieldRule KeyIdRule(std::string_view empty, std::string_view not_numeric, std::string_view zero,
                    Leads empty_leads = Leads::Back, Stored stored = Stored::AsGiven);
FieldRule RequiredChoiceRule(std::string_view empty, std::string_view not_numeric, std::string_view zero,
                             Leads empty_leads = Leads::Back, Stored stored = Stored::AsGiven);
// Empty becomes "0" and passes.
FieldRule OptionalChoiceRule(std::string_view not_numeric, Stored stored = Stored::AsGiven);
FieldRule RequiredTextRule(int width_limit, std::string_view empty, std::string_view bad_word,
                           std::string_view too_wide, Stored stored = Stored::AsGiven);
// A required text that is also the name of a product or sort: after the bad characters, the shared
// name rule refuses with the same message what the packings that carry the name cannot hold.
FieldRule ProductNameRule(int width_limit, std::string_view empty, std::string_view bad_word,
                          std::string_view too_wide, Stored stored = Stored::Trimmed);
FieldRule OptionalTextRule(int width_limit, std::string_view bad_word, std::string_view too_wide,
                           Stored stored = Stored::AsGiven);
FieldRule RequiredPhoneRule(std::string_view empty, std::string_view not_numeric, std::string_view too_wide,
                            Stored stored = Stored::AsGiven);
// Empty is stored as `empty_stores` (the class's default) and passes.
FieldRule OptionalPhoneRule(std::string_view empty_stores, std::string_view not_numeric,
                            std::string_view too_wide, Stored stored = Stored::AsGiven);
// An empty `empty` message makes the code optional (the empty text passes the letter test).
FieldRule CodeRule(int width_limit, std::string_view empty, std::string_view not_letter_number,
                   std::string_view too_wide, Stored stored = Stored::AsGiven);
FieldRule DateRule(std::string_view empty, std::string_view not_date, Stored stored = Stored::AsGiven);
// An empty `empty` message leaves the empty test out (an empty value then fails the number test).
FieldRule AmountRule(std::string_view empty, std::string_view not_numeric, Leads empty_leads = Leads::Back,
                     Stored stored = Stored::AsGiven);
FieldRule ListTextRule(std::string_view empty, Stored stored = Stored::AsGiven);
// A packed id list of the catalogue. An empty `empty` message makes the list optional (the empty text
// is stored and passes).
FieldRule IdListRule(std::string_view empty, std::string_view not_id_list, Stored stored = Stored::AsGiven);

// A packed list of custom item values (a product's or an order's custom information): at most
// `width_limit` wide, and an item list (IsItemList); any other character is a value's own.
FieldRule ItemValuesRule(int width_limit, std::string_view too_wide, std::string_view not_item_list,
                         Stored stored = Stored::AsGiven);

// The rule with its whole numbers narrowed to `range`.
FieldRule Within(FieldRule rule, WholeRange range);

// A whole number within the range: a number text without a fraction (only zeros may follow its
// decimal point), or a number value without one.
bool IsWholeNumber(const Variant& value, WholeRange range = {});
// A number text or value that a currency value holds (at most 922337203685477.5807 either way).
bool IsCurrencyAmount(const Variant& value);

// The packing of the catalogue's id lists: decimal ids joined by "|", no leading or trailing
// separator (^[0-9]+(\|[0-9]+)*$).
bool IsIdList(std::string_view text);

// The packing of the catalogue's item lists: a brand's custom item names and a product's or an
// order's custom item values are entries joined by "|", none of them empty (so no leading or
// trailing separator) and none holding "|", "#" or "$", since the pages join script fields with "##"
// and the job order lookup texts join theirs with "$". The empty text is the empty list.
bool IsItemList(std::string_view text);

// The first test of the rule that the stored value fails; null when it passes them all.
const Test* FirstFailure(const FieldRule& rule, const Variant& stored);
// The value in the rule's stored form (before the empty replacement).
Variant StoredForm(const FieldRule& rule, const Variant& value);

}  // namespace qv

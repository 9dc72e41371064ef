// Variant: construction, the subtype, and the platform's conversions and loose equality.
#include "platform/variant.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/errors.h"
#include "platform/row_array.h"

namespace qv {
namespace {

// Being noreturn, these helpers can end a switch branch in CStr and CDbl where no value could be
// returned.
[[noreturn]] void ThrowTypeMismatch() { throw PlatformError(ErrorCode::TypeMismatch, "Type mismatch"); }
[[noreturn]] void ThrowOverflow() { throw PlatformError(ErrorCode::Overflow, "Overflow"); }
[[noreturn]] void ThrowInvalidUseOfNull() {
  throw PlatformError(ErrorCode::InvalidUseOfNull, "Invalid use of Null");
}

// Halves go to the even neighbour, as the platform's CLng and CInt round.
double RoundHalfEven(double x) {
  // floor goes towards minus infinity, so rest is never negative, for negative numbers too: -2.5
  // gives down -3 and rest 0.5.
  const double down = std::floor(x);
  const double rest = x - down;
  if (rest > 0.5) return down + 1;
  if (rest < 0.5) return down;
  // An exact half: 2.5 has the even down 2 and stays there, while -2.5 has the odd down -3 and
  // goes up to -2.
  return std::fmod(down, 2) == 0 ? down : down + 1;
}

// A text that passed the strict number test, read as a double.
double NumberFromText(std::string_view text) {
  if (!IsNumericText(text)) ThrowTypeMismatch();
  // The number test guarantees at least one digit, so neither search for a non-blank can fail.
  size_t begin = text.find_first_not_of(' ');
  const bool negative = text[begin] == '-';
  // from_chars accepts no leading plus, so the sign is skipped here and a minus is applied to the
  // result. It also ignores the locale, so the decimal separator is a point on every server.
  if (text[begin] == '+' || negative) ++begin;
  const size_t end = text.find_last_not_of(' ') + 1;
  double value = 0;
  const auto result = std::from_chars(text.data() + begin, text.data() + end, value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) ThrowOverflow();
  return negative ? -value : value;
}

std::string CurrencyText(CurrencyValue c) {
  const bool negative = c.scaled < 0;
  // The negation is done in unsigned arithmetic because the lowest int64_t has no positive
  // counterpart and negating it as signed would overflow.
  const uint64_t magnitude = negative ? 0 - uint64_t(c.scaled) : uint64_t(c.scaled);
  // The sign is written separately, since the whole part of an amount such as -0.5 is 0 and would
  // lose it.
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10000);
  // Adding 10000 and dropping the first digit keeps the leading zeros: scaled 10500 leaves 500,
  // then "10500", then "0500", and the result is "1.05".
  std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// Both sides hold a number (a date counts as its serial) or Empty.
bool IsNumericKind(VarType t) {
  return t == VarType::Empty || t == VarType::Boolean || t == VarType::Integer || t == VarType::Long ||
         t == VarType::Double || t == VarType::Currency || t == VarType::Date;
}

}  // namespace

Variant::Variant(bool b) : value_(b) {}
Variant::Variant(int16_t i) : value_(i) {}
Variant::Variant(int32_t i) : value_(i) {}
Variant::Variant(double d) : value_(d) {}
Variant::Variant(DateValue d) : value_(d) {}
Variant::Variant(CurrencyValue c) : value_(c) {}
// A null pointer becomes the empty text, because building a std::string from null is undefined.
Variant::Variant(const char* s) : value_(std::string(s ? s : "")) {}
Variant::Variant(std::string s) : value_(std::move(s)) {}
Variant::Variant(std::string_view s) : value_(std::string(s)) {}
Variant::Variant(std::vector<uint8_t> bytes) : value_(std::move(bytes)) {}
Variant::Variant(std::shared_ptr<const RowArray> rows) {
  // With a null pointer value_ keeps its default, Empty. A Variant of subtype Rows therefore holds
  // a real array when constructed, which Rows() needs in order to dereference it.
  if (rows) value_ = std::move(rows);
}
// Unlike a null row array, a null object keeps the subtype Object; IsNothing tells it from a live
// reference.
Variant::Variant(ObjectRef object) : value_(std::move(object)) {}

Variant Variant::Null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

// The alternatives of Storage are declared in the order of VarType.
VarType Variant::type() const { return static_cast<VarType>(value_.index()); }

// The subtype is tested first because std::get throws on any other alternative.
bool Variant::IsNothing() const { return IsObject() && !std::get<ObjectRef>(value_); }

// Date and Empty are not numbers here, although CDbl converts both.
bool Variant::IsNumber() const {
  switch (type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
      return true;
    default:
      return false;
  }
}

// Null is not blank, and neither is a text made of spaces.
bool Variant::IsBlank() const { return IsEmpty() || (IsString() && Str().empty()); }

std::string Variant::CStr() const {
  switch (type()) {
    case VarType::Empty: return "";
    case VarType::Null: ThrowInvalidUseOfNull();
    case VarType::Boolean: return std::get<bool>(value_) ? "True" : "False";
    case VarType::Integer: return std::to_string(std::get<int16_t>(value_));
    case VarType::Long: return std::to_string(std::get<int32_t>(value_));
    case VarType::Double: return FormatNumber(std::get<double>(value_));
    case VarType::Currency: return CurrencyText(std::get<CurrencyValue>(value_));
    case VarType::Date: return FormatGeneralDate(std::get<DateValue>(value_));
    case VarType::String: return std::get<std::string>(value_);
    default: ThrowTypeMismatch();
  }
}

std::string Variant::Text() const {
  // Null must be caught before CStr, which raises on it.
  if (IsNull()) return std::string();
  if (type() == VarType::Double) return FormatPlainNumber(std::get<double>(value_));
  return CStr();
}

double Variant::CDbl() const {
  switch (type()) {
    case VarType::Empty: return 0;
    case VarType::Null: ThrowInvalidUseOfNull();
    case VarType::Boolean: return std::get<bool>(value_) ? -1 : 0;  // the platform's True is -1
    case VarType::Integer: return std::get<int16_t>(value_);
    case VarType::Long: return std::get<int32_t>(value_);
    case VarType::Double: return std::get<double>(value_);
    case VarType::Currency: return NearestDouble(std::get<CurrencyValue>(value_));
    case VarType::Date: return std::get<DateValue>(value_).serial;
    case VarType::String: return NumberFromText(std::get<std::string>(value_));
    default: ThrowTypeMismatch();
  }
}

int32_t Variant::CLng() const {
  if (const int32_t* whole = std::get_if<int32_t>(&value_)) return *whole;  // a Long is itself
  const double rounded = RoundHalfEven(CDbl());
  // The limit is tested after rounding: 2147483647.4 passes, while 2147483647.5 rounds to
  // 2147483648 and overflows. The negated form also catches NaN, and the cast would be undefined
  // for either.
  if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) ThrowOverflow();
  return static_cast<int32_t>(rounded);
}

int16_t Variant::CInt() const {
  const double rounded = RoundHalfEven(CDbl());
  // Rounding to even makes the ends differ: 32767.5 becomes 32768 and overflows, while -32768.5
  // becomes -32768 and passes.
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) ThrowOverflow();
  return static_cast<int16_t>(rounded);
}

bool Variant::CBool() const {
  if (IsString()) {
    const std::string& s = Str();
    // Only the stored text is lowercased, so the word must be passed in lowercase. Blanks are not
    // trimmed: " true" matches neither word and fails the number test in CDbl with TypeMismatch.
    auto equals_word = [&s](std::string_view word) {
      if (s.size() != word.size()) return false;
      for (size_t i = 0; i < s.size(); ++i) {
        // tolower is undefined for negative values, hence the cast for bytes above 0x7F.
        if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
      }
      return true;
    };
    if (equals_word("true")) return true;
    if (equals_word("false")) return false;
  }
  if (type() == VarType::Boolean) return std::get<bool>(value_);
  // Empty gives false, Null raises, and other texts must be numeric, so "0" is false and "2" is
  // true.
  return CDbl() != 0;
}

DateValue Variant::CDate() const {
  switch (type()) {
    case VarType::Date: return std::get<DateValue>(value_);
    case VarType::String: {
      DateValue d;
      if (!ParseDateText(Str(), d)) ThrowTypeMismatch();
      return d;
    }
    default: {
      // Numbers are taken as serials. Empty becomes serial 0, a text never gets here, and Null
      // raises in CDbl.
      const DateValue d{CDbl()};
      SplitDate(d);  // raises Overflow outside the platform's years 100 to 9999
      return d;
    }
  }
}

CurrencyValue Variant::CCur() const {
  switch (type()) {
    case VarType::Currency: return std::get<CurrencyValue>(value_);
    case VarType::Integer: return CurrencyValue{int64_t(std::get<int16_t>(value_)) * 10000};
    case VarType::Long: return CurrencyValue{int64_t(std::get<int32_t>(value_)) * 10000};
    case VarType::String: return CurrencyFromText(Str());
    default: return CurrencyFromDouble(CDbl());
  }
}

// The pointer returned by RowsPtr is a temporary, but value_ still shares the array. The reference
// holds as long as this Variant, or another owner, keeps it.
const RowArray& Variant::Rows() const { return *RowsPtr(); }

std::shared_ptr<const RowArray> Variant::RowsPtr() const {
  if (!IsRows()) ThrowTypeMismatch();
  return std::get<std::shared_ptr<const RowArray>>(value_);
}

ObjectRef Variant::Obj() const {
  if (!IsObject()) ThrowTypeMismatch();
  return std::get<ObjectRef>(value_);
}

const std::vector<uint8_t>& Variant::Bytes() const {
  if (type() != VarType::Bytes) ThrowTypeMismatch();
  return std::get<std::vector<uint8_t>>(value_);
}

const std::string& Variant::Str() const {
  if (!IsString()) ThrowTypeMismatch();
  return std::get<std::string>(value_);
}

bool Variant::Equals(const Variant& other) const {
  const VarType a = type();
  const VarType b = other.type();
  // This comes first so that Null never reaches CDbl, which would raise. Null does not even equal
  // Null.
  if (a == VarType::Null || b == VarType::Null) return false;
  // Two texts are compared byte by byte, so "1" and "1.0" differ, although the number 1 equals
  // either of them.
  if (a == VarType::String && b == VarType::String) return Str() == other.Str();
  // Ids and codes read from the database are Longs: compared without going through doubles.
  if (a == VarType::Long && b == VarType::Long) return std::get<int32_t>(value_) == std::get<int32_t>(other.value_);
  // The scaled integers are compared because a double cannot tell neighbouring amounts apart
  // beyond 2^53.
  if (a == VarType::Currency && b == VarType::Currency) {
    return std::get<CurrencyValue>(value_).scaled == std::get<CurrencyValue>(other.value_).scaled;
  }
  // Empty against a text is the empty text; a text against a number counts only when it is numeric.
  if (a == VarType::String || b == VarType::String) {
    const Variant& text = a == VarType::String ? *this : other;
    const VarType kind = a == VarType::String ? b : a;
    // Empty is settled here: it equals "" but not "0", and CDbl would raise TypeMismatch on the
    // empty text.
    if (kind == VarType::Empty) return text.Str().empty();
    // Testing the text first makes a comparison such as 5 with "abc" false instead of raising
    // TypeMismatch in CDbl.
    if (!IsNumericKind(kind) || !IsNumericText(text.Str())) return false;
  } else if (!IsNumericKind(a) || !IsNumericKind(b)) {
    return false;  // byte arrays, row arrays and objects are never equal to anything
  }
  // The platform's values apply: True equals -1 and not 1, and Empty equals 0 and False.
  return CDbl() == other.CDbl();
}

}  // namespace qv

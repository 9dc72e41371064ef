// Variant: the dynamically typed value that the component's members take and return, with the
// conversions of the scripting platform (banker's rounding, overflow and type-mismatch errors, Empty
// equal to "" and 0, Null raising "invalid use of Null").
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

class Object;     // base of every creatable object (com.h)
class RowArray;   // two-dimensional row array (row_array.h)
using ObjectRef = std::shared_ptr<Object>;

enum class VarType : uint8_t {
  Empty, Null, Boolean, Integer, Long, Double, Currency, Date, String, Bytes, Rows, Object
};

// A date as the platform keeps it: days since 1899-12-30, the fraction being the time of day.
struct DateValue { double serial = 0; };
// A currency amount scaled by 10,000.
struct CurrencyValue { int64_t scaled = 0; };

class Variant {
 public:
  Variant() = default;                      // Empty
  Variant(bool b);                          // Boolean
  Variant(int16_t i);                       // Integer
  Variant(int32_t i);                       // Long (also a plain int: int32_t is int here)
  Variant(double d);                        // Double
  Variant(DateValue d);                     // Date
  Variant(CurrencyValue c);                 // Currency
  Variant(const char* s);                   // String
  Variant(std::string s);
  Variant(std::string_view s);
  Variant(std::vector<uint8_t> bytes);      // byte array
  Variant(std::shared_ptr<const RowArray> rows);  // row array; a null pointer gives Empty
  Variant(ObjectRef object);                // object reference; a null pointer is "Nothing"
  static Variant Null();

  VarType type() const;
  bool IsEmpty() const { return type() == VarType::Empty; }
  bool IsNull() const { return type() == VarType::Null; }
  bool IsObject() const { return type() == VarType::Object; }
  bool IsNothing() const;                   // an object reference that refers to nothing
  bool IsRows() const { return type() == VarType::Rows; }
  bool IsString() const { return type() == VarType::String; }
  bool IsNumber() const;                    // Boolean, Integer, Long, Double, Currency
  // True for Empty and for the empty text: what "the value equals the empty text" means.
  bool IsBlank() const;

  // Conversions as the platform does them; each raises PlatformError where the platform would.
  std::string CStr() const;   // Null: InvalidUseOfNull. Boolean "True"/"False"; numbers as FormatNumber
  double CDbl() const;        // text through the strict number test, else TypeMismatch
  int32_t CLng() const;       // rounds halves to even; Overflow outside 32 bits
  int16_t CInt() const;       // rounds halves to even; Overflow outside 16 bits
  bool CBool() const;         // numbers: non-zero; texts "True"/"False" (any case) or numbers
  DateValue CDate() const;    // dates, numbers, and texts the date test accepts
  CurrencyValue CCur() const;
  // The text as the concatenation operator joins it: Null gives ""; a Double in plain decimals
  // (FormatPlainNumber), so that a number joined into SQL is never in exponent form.
  std::string Text() const;

  // Direct access; each raises TypeMismatch when the subtype differs.
  const RowArray& Rows() const;
  std::shared_ptr<const RowArray> RowsPtr() const;
  ObjectRef Obj() const;      // Nothing gives a null pointer; a non-object raises TypeMismatch
  const std::vector<uint8_t>& Bytes() const;
  const std::string& Str() const;  // only for String

  // Loose equality as the scripting "=" compares: numbers numerically, texts exactly, Empty equal
  // to "" and 0. Null compares false.
  bool Equals(const Variant& other) const;

 private:
  struct NullTag {};
  using Storage = std::variant<std::monostate, NullTag, bool, int16_t, int32_t, double, CurrencyValue,
                               DateValue, std::string, std::vector<uint8_t>,
                               std::shared_ptr<const RowArray>, ObjectRef>;
  Storage value_;
};

// The strict number test shared by every numeric check: blanks, an optional sign, digits with at most
// one decimal point and at least one digit, blanks. No exponent, hex, separators or currency signs.
bool IsNumericText(std::string_view text);
// The whole number a text names when it passes the number test and lies within 32 bits ("7", " -12 ",
// "3.0", "0007" however many zeros lead); nothing for a fraction, a number beyond 32 bits or any other text.
std::optional<int32_t> WholeNumber32(std::string_view text);
// A number text as a currency amount, exactly: rounded to four decimals with halves to the even
// neighbour ("0.00015" gives 0.0002, "1.00005" gives 1.0000). TypeMismatch when the text fails the
// number test, Overflow outside -922337203685477.5808 to 922337203685477.5807.
CurrencyValue CurrencyFromText(std::string_view text);
// A double as a currency amount through its shortest decimal text (the digits it was written with),
// rounded as CurrencyFromText rounds; Overflow outside the range.
CurrencyValue CurrencyFromDouble(double d);
// The double nearest to the currency amount, as a column stores it.
double NearestDouble(CurrencyValue c);
// The same without raising: nothing for a text that fails the number test, a double that is no
// number, or an amount beyond the range.
std::optional<CurrencyValue> CurrencyHeldByText(std::string_view text);
std::optional<CurrencyValue> CurrencyHeldByDouble(double d);
// A double read from a currency column: as CurrencyFromDouble, but beyond the range it reads as the
// range's end on its side.
CurrencyValue CurrencyOfStoredDouble(double d);
// IsNumeric of the platform on a Variant: numbers pass, Empty fails (it equals ""), texts by the
// strict test, everything else fails.
bool IsNumeric(const Variant& v);
// The platform's date recognition: dates pass; texts "yyyy-M-d" or "yyyy/M/d" with an optional
// " H:m[:s]", or a time "H:m[:s]" alone. Validated calendar values; never accepts a quote.
bool IsDate(const Variant& v);
bool ParseDateText(std::string_view text, DateValue& out);

// Dates.
struct DateParts { int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0; };
DateValue MakeDate(const DateParts& p);
DateParts SplitDate(DateValue d);
DateValue Now();             // server local time, whole seconds
std::string FormatShortDate(DateValue d);   // yyyy-MM-dd
std::string FormatLongTime(DateValue d);    // HH:mm:ss
std::string FormatGeneralDate(DateValue d); // short date, plus " " and the long time unless midnight
                                            // (a time alone with no date part gives the long time)

// A number as the platform writes it: up to 15 significant digits, no thousands separator, no
// trailing zeros, no exponent for the magnitudes in use.
std::string FormatNumber(double d);
// The same number never in exponent form, as it is joined into SQL and pages: below 10^-4 the 15
// significant digits after their zeros ("0.0000001"), from 10^15 every digit of the whole number.
std::string FormatPlainNumber(double d);

}  // namespace qv

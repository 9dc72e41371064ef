// Currency amounts read exactly: a number text goes into the currency's four decimals digit by digit
// with halves to the even neighbour, and a double goes through its shortest decimal text, so that no
// binary rounding changes a digit of what was typed or stored.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/variant.h"

namespace qv {

namespace {

constexpr int kCurrencyDecimals = 4;
// The largest magnitude of either sign: 922337203685477.5807 and -922337203685477.5808.
constexpr uint64_t kLargestPositive = uint64_t(std::numeric_limits<int64_t>::max());
constexpr uint64_t kLargestNegative = kLargestPositive + 1;

[[noreturn]] void ThrowOverflow() { throw PlatformError(ErrorCode::Overflow, "Overflow"); }

// The amount of a text that passed the number test; nothing beyond the range.
std::optional<CurrencyValue> AmountOfNumberText(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < text.size() && text[i] == '0') ++i;
  uint64_t scaled = 0;
  int integer_digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // 15 integer digits and 4 decimals stay below 2^64; more lie beyond the range anyway.
    if (++integer_digits > 15) return std::nullopt;
    scaled = scaled * 10 + uint64_t(text[i] - '0');
  }
  int decimals = 0;
  int first_dropped = 0;        // the fifth decimal
  bool dropped_beyond = false;  // a non-zero digit after the fifth decimal
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      const int digit = text[i] - '0';
      if (decimals < kCurrencyDecimals) {
        scaled = scaled * 10 + uint64_t(digit);
      } else if (decimals == kCurrencyDecimals) {
        first_dropped = digit;
      } else if (digit != 0) {
        dropped_beyond = true;
      }
      ++decimals;
    }
  }
  for (; decimals < kCurrencyDecimals; ++decimals) scaled *= 10;
  const bool odd = scaled % 2 == 1;
  if (first_dropped > 5 || (first_dropped == 5 && (dropped_beyond || odd))) ++scaled;
  if (scaled > (negative ? kLargestNegative : kLargestPositive)) return std::nullopt;
  return CurrencyValue{negative ? int64_t(0 - scaled) : int64_t(scaled)};
}

}  // namespace

std::optional<CurrencyValue> CurrencyHeldByText(std::string_view text) {
  if (!IsNumericText(text)) return std::nullopt;
  return AmountOfNumberText(text);
}

std::optional<CurrencyValue> CurrencyHeldByDouble(double d) {
  // Beyond 10^16 nothing lies within the range; below 10^-5 everything rounds to zero.
  if (!std::isfinite(d) || std::fabs(d) >= 1e16) return std::nullopt;
  if (std::fabs(d) < 1e-5) return CurrencyValue{0};
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, d, std::chars_format::fixed);
  return AmountOfNumberText(std::string_view(text, size_t(written.ptr - text)));
}

CurrencyValue CurrencyFromText(std::string_view text) {
  if (!IsNumericText(text)) throw PlatformError(ErrorCode::TypeMismatch, "Type mismatch");
  const std::optional<CurrencyValue> amount = AmountOfNumberText(text);
  if (!amount) ThrowOverflow();
  return *amount;
}

CurrencyValue CurrencyFromDouble(double d) {
  const std::optional<CurrencyValue> amount = CurrencyHeldByDouble(d);
  if (!amount) ThrowOverflow();
  return *amount;
}

CurrencyValue CurrencyOfStoredDouble(double d) {
  if (const std::optional<CurrencyValue> amount = CurrencyHeldByDouble(d)) return *amount;
  if (std::isnan(d)) ThrowOverflow();
  // A double beyond the range reads as the range's end on its side: the ends themselves are stored as
  // their nearest doubles, which lie just beyond them.
  return CurrencyValue{d < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max()};
}

double NearestDouble(CurrencyValue c) {
  // Below 2^53 both operands are exact, so the one division rounds once, to the nearest double.
  constexpr int64_t kExact = int64_t(1) << 53;
  if (c.scaled > -kExact && c.scaled < kExact) return double(c.scaled) / 10000;
  const std::string text = Variant(c).CStr();
  double nearest = 0;
  std::from_chars(text.data(), text.data() + text.size(), nearest);
  return nearest;
}

}  // namespace qv

// Numbers as text: the strict number test that every numeric check uses (and that guards every bare
// number written into SQL), IsNumeric on a Variant, and a double written as the platform writes it
// or in plain decimals.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/variant.h"

namespace qv {

bool IsNumericText(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  while (i < n && text[i] == ' ') ++i;
  return i == n;
}

std::optional<int32_t> WholeNumber32(std::string_view text) {
  if (!IsNumericText(text)) return std::nullopt;
  size_t i = text.find_first_not_of(' ');
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < text.size() && text[i] == '0') ++i;
  int64_t magnitude = 0;
  for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (++digits > 10) return std::nullopt;  // beyond 32 bits however long it is
    magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (text[i] != '0') return std::nullopt;  // a fraction
    }
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

bool IsNumeric(const Variant& v) {
  if (v.IsNumber()) return true;
  if (v.IsString()) return IsNumericText(v.Str());
  return false;  // Empty, Null, dates, arrays and objects
}

namespace {

// The 15 significant digits of a non-zero double (trailing zeros dropped) and its decimal exponent.
struct SignificantDigits {
  bool negative;
  std::string digits;
  int exponent;
};

SignificantDigits DigitsOf(double d) {
  // "%.14e" rounds to 15 significant digits and gives the decimal exponent: "d.dddddddddddddde+XX".
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", d);
  const std::string text = buf;
  const size_t e = text.find('e');
  SignificantDigits out{text[0] == '-', "", std::atoi(text.c_str() + e + 1)};
  for (size_t i = out.negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') out.digits += text[i];
  }
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

// The digits written out with the decimal point in its place, without exponent.
std::string Positional(const SignificantDigits& n) {
  const std::string sign = n.negative ? "-" : "";
  if (n.exponent < 0) return sign + "0." + std::string(size_t(-n.exponent - 1), '0') + n.digits;
  const size_t integer_digits = size_t(n.exponent) + 1;
  if (n.digits.size() <= integer_digits) {
    return sign + n.digits + std::string(integer_digits - n.digits.size(), '0');
  }
  return sign + n.digits.substr(0, integer_digits) + "." + n.digits.substr(integer_digits);
}

}  // namespace

std::string FormatNumber(double d) {
  if (d == 0) return "0";  // also -0
  if (!std::isfinite(d)) return std::to_string(d);  // never produced by the component
  const SignificantDigits n = DigitsOf(d);
  if (n.exponent < 15 && n.exponent >= -4) return Positional(n);
  // Exponent form for magnitudes beyond the ones in use: "1.5E+15", "1E-05".
  std::string out = n.negative ? "-" : "";
  out += n.digits.substr(0, 1);
  if (n.digits.size() > 1) out.append(".").append(n.digits, 1, std::string::npos);
  char exp_text[16];
  std::snprintf(exp_text, sizeof exp_text, "E%c%02d", n.exponent < 0 ? '-' : '+',
                n.exponent < 0 ? -n.exponent : n.exponent);
  return out + exp_text;
}

std::string FormatPlainNumber(double d) {
  if (d == 0) return "0";
  if (!std::isfinite(d)) return std::to_string(d);
  const SignificantDigits n = DigitsOf(d);
  if (n.exponent < 15) return Positional(n);
  // From 10^15 on, every integer digit of the value (a double this large holds at most eighths), so
  // that the text never names another whole number.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.0f", d);
  return buf;
}

}  // namespace qv

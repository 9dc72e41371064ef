// Numbers as text: the strict number test that every numeric check uses (and that guards every bare
// number written into SQL), IsNumeric on a Variant, and a double written as the platform writes it.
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

bool IsNumeric(const Variant& v) {
  if (v.IsNumber()) return true;
  if (v.IsString()) return IsNumericText(v.Str());
  return false;  // Empty, Null, dates, arrays and objects
}

std::string FormatNumber(double d) {
  if (d == 0) return "0";  // also -0
  // "%.14e" rounds to 15 significant digits and gives the decimal exponent: "d.dddddddddddddde+XX".
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", d);
  const std::string text = buf;
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;  // inf or nan: never produced by the component
  const bool negative = text[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(text.c_str() + e + 1);

  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    // Exponent form for magnitudes beyond the ones in use: "1.5E+15", "1E-05".
    out += digits.substr(0, 1);
    if (digits.size() > 1) out.append(".").append(digits, 1, std::string::npos);
    char exp_text[16];
    std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return out + exp_text;
  }
  if (exponent < 0) return out + "0." + std::string(size_t(-exponent - 1), '0') + digits;
  const size_t integer_digits = size_t(exponent) + 1;
  if (digits.size() <= integer_digits) {
    return out + digits + std::string(integer_digits - digits.size(), '0');
  }
  return out + digits.substr(0, integer_digits) + "." + digits.substr(integer_digits);
}

}  // namespace qv

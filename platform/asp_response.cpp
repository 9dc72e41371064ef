// Response: the buffered body, the redirect and the cookies to set, with their Set-Cookie values.
#include "platform/asp.h"

#include <cstdio>
#include <ctime>

#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

namespace {

// The local date and time as an RFC 1123 date in GMT: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string HttpDate(DateValue local) {
  // Fixed English names are used because strftime's names follow the process locale.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  DateParts parts = SplitDate(local);
  std::tm local_tm{};
  // std::tm counts years from 1900 and months from 0, so November 1994 is stored as 94 and 10.
  local_tm.tm_year = parts.year - 1900;
  local_tm.tm_mon = parts.month - 1;
  local_tm.tm_mday = parts.day;
  local_tm.tm_hour = parts.hour;
  local_tm.tm_min = parts.minute;
  local_tm.tm_sec = parts.second;
  // -1 lets mktime work out whether daylight saving applies on that date; 0 would put summer times
  // off by the daylight saving shift.
  local_tm.tm_isdst = -1;
  // mktime reads the fields in the server's time zone and gmtime_r splits the instant again in
  // GMT: at UTC+8, 16:49:37 becomes 08:49:37.
  std::time_t instant = std::mktime(&local_tm);
  std::tm gmt{};
  gmtime_r(&instant, &gmt);
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[gmt.tm_wday],
                gmt.tm_mday, kMonths[gmt.tm_mon], gmt.tm_year + 1900, gmt.tm_hour, gmt.tm_min,
                gmt.tm_sec);
  return text;
}

}  // namespace

// A cookie is either plain or keyed: setting one form drops the other.
void ResponseCookie::Value(std::string value) {
  keys_.clear();
  value_ = std::move(value);
}

// A key set again, in whatever case, keeps its first spelling and its place in the order; only the
// value changes.
void ResponseCookie::Key(std::string key, std::string value) {
  value_.reset();
  for (auto& [existing, existing_value] : keys_) {
    if (EqualsNoCase(existing, key)) {
      existing_value = std::move(value);
      return;
    }
  }
  keys_.emplace_back(std::move(key), std::move(value));
}

void ResponseCookie::Expires(DateValue when) { expires_ = when; }

// Keys a and b with values 1 and 2 give "name=a=1&b=2". The joining "=" and "&" are added outside
// the encoding, as Request::Cookies splits the raw value before it decodes the pieces. With
// neither a value nor keys the result starts with "name=" and an empty value.
std::string ResponseCookie::HeaderValue(std::string_view name, bool secure) const {
  std::string header(name);
  header += '=';
  if (value_) {
    header += UrlEncodeCp936(*value_);
  } else {
    for (size_t i = 0; i < keys_.size(); ++i) {
      if (i > 0) header += '&';
      header += UrlEncodeCp936(keys_[i].first);
      header += '=';
      header += UrlEncodeCp936(keys_[i].second);
    }
  }
  header += "; Path=/; HttpOnly; SameSite=Strict";
  if (secure) header += "; Secure";
  // Without Expires the browser treats it as a session cookie.
  if (expires_) header += "; Expires=" + HttpDate(*expires_);
  return header;
}

void Response::Write(std::string_view text) { body_.append(text); }

void Response::Redirect(std::string_view url) {
  // A line break would end the header line that carries the address and let the rest pass as
  // further headers. The throw comes before redirect_ changes, so an earlier redirect stays.
  if (url.find_first_of("\r\n") != std::string_view::npos) {
    throw PlatformError(ErrorCode::InvalidProcedureCall, "redirect address holds CR or LF");
  }
  redirect_ = std::string(url);
}

// Asking for an unknown name adds the cookie, so even a call that sets nothing on the result
// yields a Set-Cookie header.
ResponseCookie& Response::Cookies(std::string_view name) {
  for (auto& [existing, cookie] : cookies_) {
    if (EqualsNoCase(existing, name)) return cookie;
  }
  return cookies_.emplace_back(std::string(name), ResponseCookie()).second;
}

std::vector<std::string> Response::SetCookieHeaders(bool secure) const {
  std::vector<std::string> headers;
  headers.reserve(cookies_.size());
  for (const auto& [name, cookie] : cookies_) headers.push_back(cookie.HeaderValue(name, secure));
  return headers;
}

}  // namespace qv

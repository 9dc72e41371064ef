// Request: the query, the posted form, the cookies and the server variables of one request, built
// by the host from the raw texts and read by the component without regard to the case of the keys.
#include "platform/asp.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

namespace {

// A NUL byte would cut the text short further on (C strings, SQLite); the host answers 400.
void RefuseNul(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    throw PlatformError(ErrorCode::InvalidProcedureCall, "request value holds a NUL byte");
  }
}

// Percent-escapes to bytes, then code page 936 to UTF-8.
std::string DecodeCp936(std::string_view raw) { return Cp936ToUtf8(UrlDecode(raw)); }

// Whether the raw text decodes to itself: ASCII without "%" or "+", as cookie keys mostly are.
bool DecodesToItself(std::string_view raw) {
  return std::all_of(raw.begin(), raw.end(),
                     [](char c) { return c != '%' && c != '+' && static_cast<unsigned char>(c) < 0x80; });
}

// The values of every field named `key`, joined by ", "; Empty when there is none.
Variant Lookup(const Fields& fields, std::string_view key) {
  std::optional<std::string> joined;
  for (const auto& [name, value] : fields) {
    if (!EqualsNoCase(name, key)) continue;
    if (joined) {
      joined->append(", ").append(value);
    } else {
      joined = value;
    }
  }
  return joined ? Variant(std::move(*joined)) : Variant();
}

const std::string* FirstRawCookie(const Fields& cookies, std::string_view name) {
  for (const auto& [cookie_name, raw] : cookies) {
    if (EqualsNoCase(cookie_name, name)) return &raw;
  }
  return nullptr;
}

// "a=1&b=2": pieces at "&", each split at its first "="; a piece without "=" is a key with an
// empty value; empty pieces are skipped.
template <class AddField>
void ParseFields(std::string_view raw, AddField add) {
  while (!raw.empty()) {
    size_t amp = raw.find('&');
    std::string_view piece = raw.substr(0, amp);
    raw = amp == std::string_view::npos ? std::string_view() : raw.substr(amp + 1);
    if (piece.empty()) continue;
    size_t eq = piece.find('=');
    std::string_view key = piece.substr(0, eq);
    std::string_view value =
        eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
    add(key, value);
  }
}

}  // namespace

void Request::AddQuery(std::string key, std::string value) {
  RefuseNul(key);
  RefuseNul(value);
  query_.emplace_back(std::move(key), std::move(value));
}

void Request::AddForm(std::string key, std::string value) {
  RefuseNul(key);
  RefuseNul(value);
  form_.emplace_back(std::move(key), std::move(value));
}

void Request::ParseQuery(std::string_view raw) {
  ParseFields(raw, [this](std::string_view key, std::string_view value) {
    AddQuery(DecodeCp936(key), DecodeCp936(value));
  });
}

void Request::ParseForm(std::string_view raw) {
  ParseFields(raw, [this](std::string_view key, std::string_view value) {
    AddForm(DecodeCp936(key), DecodeCp936(value));
  });
}

// "name=value; name2=k1=v1&k2=v2": pairs at ";", blanks around them dropped, each split at its
// first "="; the values are kept as sent.
void Request::ParseCookieHeader(std::string_view header) {
  while (!header.empty()) {
    size_t separator = header.find(';');
    std::string_view pair = header.substr(0, separator);
    header =
        separator == std::string_view::npos ? std::string_view() : header.substr(separator + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    while (!pair.empty() && pair.back() == ' ') pair.remove_suffix(1);
    size_t eq = pair.find('=');
    if (eq == 0 || eq == std::string_view::npos) continue;
    SetCookie(std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1)));
  }
}

// The decoded value and every decoded key of it are parts of the decoded whole, so one test of the
// whole refuses a NUL wherever it hides.
void Request::SetCookie(std::string name, std::string raw_value) {
  RefuseNul(name);
  RefuseNul(UrlDecode(raw_value));
  cookies_.emplace_back(std::move(name), std::move(raw_value));
}

void Request::SetServerVariable(std::string name, std::string value) {
  for (auto& [existing, existing_value] : server_variables_) {
    if (EqualsNoCase(existing, name)) {
      existing_value = std::move(value);
      return;
    }
  }
  server_variables_.emplace_back(std::move(name), std::move(value));
}

Variant Request::QueryString(std::string_view key) const { return Lookup(query_, key); }
Variant Request::Form(std::string_view key) const { return Lookup(form_, key); }
Variant Request::ServerVariables(std::string_view name) const {
  return Lookup(server_variables_, name);
}

// A cookie sent twice (paths differ) is read as the browser sent it first.
Variant Request::Cookies(std::string_view name) const {
  const std::string* raw = FirstRawCookie(cookies_, name);
  return raw ? Variant(DecodeCp936(*raw)) : Variant();
}

Variant Request::Cookies(std::string_view name, std::string_view key) const {
  const std::string* raw = FirstRawCookie(cookies_, name);
  if (!raw) return Variant();
  std::optional<std::string> found;
  ParseFields(*raw, [&](std::string_view raw_key, std::string_view raw_value) {
    if (found) return;
    if (DecodesToItself(raw_key) ? EqualsNoCase(raw_key, key) : EqualsNoCase(DecodeCp936(raw_key), key)) {
      found = DecodeCp936(raw_value);
    }
  });
  return found ? Variant(std::move(*found)) : Variant();
}

Variant Request::Item(std::string_view key) const {
  for (const Fields* fields : {&query_, &form_}) {
    Variant value = Lookup(*fields, key);
    if (!value.IsEmpty()) return value;
  }
  if (Variant cookie = Cookies(key); !cookie.IsEmpty()) return cookie;
  return ServerVariables(key);
}

}  // namespace qv

// The SQL Server functions that the component's statements call, registered on each SQLite handle:
// GetDate() and CHARINDEX(needle, haystack).
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/sql_dialect.h"

namespace qv::sql {
namespace {

// GetDate(): the server's local time as the general date text, which reads back as a date.
void GetDateFunction(sqlite3_context* context, int, sqlite3_value**) {
  const std::string now = FormatGeneralDate(Now());
  sqlite3_result_text(context, now.c_str(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// CHARINDEX(needle, haystack): the 1-based character position of the first occurrence, compared
// without regard to ASCII case; 0 when absent or when the needle is empty; NULL when either is NULL.
void CharIndexFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* needle_text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const std::string_view needle(needle_text, sqlite3_value_bytes(argv[0]));
  const auto* haystack_text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const std::string_view haystack(haystack_text, sqlite3_value_bytes(argv[1]));
  sqlite3_int64 position = 0;
  if (!needle.empty() && needle.size() <= haystack.size()) {
    sqlite3_int64 characters = 0;
    for (size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
      const bool lead_byte = (static_cast<unsigned char>(haystack[start]) & 0xC0) != 0x80;
      if (!lead_byte) continue;
      ++characters;
      size_t k = 0;
      while (k < needle.size() && AsciiLower(haystack[start + k]) == AsciiLower(needle[k])) ++k;
      if (k == needle.size()) {
        position = characters;
        break;
      }
    }
  }
  sqlite3_result_int64(context, position);
}

}  // namespace

void RegisterFunctions(::sqlite3* db) {
  // Neither is marked deterministic: GetDate changes with the clock.
  const int flags = SQLITE_UTF8;
  if (sqlite3_create_function_v2(db, "GetDate", 0, flags, nullptr, GetDateFunction, nullptr, nullptr,
                                 nullptr) != SQLITE_OK ||
      sqlite3_create_function_v2(db, "CHARINDEX", 2, flags, nullptr, CharIndexFunction, nullptr,
                                 nullptr, nullptr) != SQLITE_OK) {
    throw PlatformError(ErrorCode::DatabaseError, sqlite3_errmsg(db));
  }
}

}  // namespace qv::sql

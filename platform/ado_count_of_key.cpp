// Recognises the count of a never-NULL key and gives its count(*) form.
#include "platform/ado_count_of_key.h"

#include <regex>
#include <string_view>

#include "platform/sql_scan.h"
#include "platform/text.h"

namespace qv::ado {
namespace {

// The single-row text of a query on the handle, or empty.
std::string Scalar(sqlite3* db, const std::string& sql, const std::string& bound) {
  sqlite3_stmt* stmt = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return value;
  sqlite3_bind_text(stmt, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  return value;
}

// True when the column is the table's only primary key column and is declared INTEGER: the rowid.
bool IsRowidAlias(sqlite3* db, const std::string& table, const std::string& column) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT [name], [type] FROM pragma_table_info(?) WHERE [pk] > 0", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  int keys = 0;
  bool alias = false;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++keys;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    alias = name && type && EqualsNoCase(name, column) && EqualsNoCase(type, "INTEGER");
  }
  sqlite3_finalize(stmt);
  return keys == 1 && alias;
}

// A view can give a NULL key only through an outer join or a compound's other arms: refuse a view
// whose text has any such word.
bool ViewKeepsKeys(const std::string& definition) {
  static const std::regex kRisky(R"(\b(LEFT|RIGHT|FULL|OUTER|UNION|EXCEPT|INTERSECT)\b)", std::regex::icase);
  return !std::regex_search(definition, kRisky);
}

}  // namespace

std::optional<CountOfColumn> ParseCountOfColumn(const std::string& sqlite_text) {
  using namespace sql_scan;
  const std::string_view text(sqlite_text);
  size_t pos = 0;
  CountOfColumn count;
  if (!TakeWord(text, pos, "select") || !TakeWord(text, pos, "count") || !TakeChar(text, pos, '(') ||
      !TakeName(text, pos, Brackets::Optional, count.column) || !TakeChar(text, pos, ')') ||
      !TakeWord(text, pos, "from") || !TakeName(text, pos, Brackets::Required, count.source)) {
    return std::nullopt;
  }
  // Only a WHERE clause may follow: a join or another source could give the column NULL.
  const size_t rest = SkipBlanks(text, pos);
  if (rest == text.size()) return count;
  if (!WordAt(text, rest, "where")) return std::nullopt;
  count.condition = std::string(text.substr(pos));
  return count;
}

bool IsNeverNullKey(sqlite3* db, const std::string& column, const std::string& source) {
  const std::string type = Scalar(db, "SELECT [type] FROM [sqlite_master] WHERE [name] = ? COLLATE NOCASE", source);
  if (type == "view" &&
      !ViewKeepsKeys(Scalar(db, "SELECT [sql] FROM [sqlite_master] WHERE [name] = ? COLLATE NOCASE", source))) {
    return false;
  }
  if (type != "view" && type != "table") return false;
  // Where the column comes from: the table itself, or the table column a view reads it from.
  sqlite3_stmt* stmt = nullptr;
  const std::string probe = "SELECT [" + column + "] FROM [" + source + "]";
  if (sqlite3_prepare_v2(db, probe.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
  const char* table = sqlite3_column_table_name(stmt, 0);
  const char* origin = sqlite3_column_origin_name(stmt, 0);
  const bool rowid = table && origin && IsRowidAlias(db, table, origin);
  sqlite3_finalize(stmt);
  return rowid;
}

std::string CountOfRows(const CountOfColumn& count) {
  return "SELECT count(*) FROM [" + count.source + "]" + count.condition;
}

std::optional<std::string> CountOfKeyAsCountOfRows(sqlite3* db, const std::string& sqlite_text) {
  const std::optional<CountOfColumn> count = ParseCountOfColumn(sqlite_text);
  if (!count || !IsNeverNullKey(db, count->column, count->source)) return std::nullopt;
  return CountOfRows(*count);
}

}  // namespace qv::ado

// Recognises the count of a never-NULL key and gives its count(*) form.
#include "platform/ado_count_of_key.h"

#include <algorithm>
#include <string_view>
#include <vector>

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

// A view can give a NULL key only through an outer join or a compound's other arms, its own or those
// of a view it reads: refuse a view whose text has any such word, or that reads a view that has.
// Every name in the text that names a view is followed down (a column of that name only makes the
// test stricter); `asked` holds the names asked about already, each view among them read once.
bool ViewKeepsKeys(sqlite3* db, const std::string& view, std::vector<std::string>& asked) {
  const sql_scan::Statement definition(
      Scalar(db, "SELECT [sql] FROM [sqlite_master] WHERE [type] = 'view' AND [name] = ? COLLATE NOCASE", view));
  if (!definition.Steppable()) return false;
  for (const sql_scan::Token& token : definition.Significant()) {
    for (const char* risky : {"left", "right", "full", "outer", "union", "except", "intersect"}) {
      if (sql_scan::IsWord(token, risky)) return false;
    }
    if (token.kind != sql_scan::TokenKind::Word && token.kind != sql_scan::TokenKind::QuotedName) continue;
    const std::string name = token.kind == sql_scan::TokenKind::Word
                                 ? std::string(token.text)
                                 : std::string(token.text.substr(1, token.text.size() - 2));
    const std::string lower = sql_scan::AsciiLower(name);
    if (std::find(asked.begin(), asked.end(), lower) != asked.end()) continue;
    asked.push_back(lower);
    if (Scalar(db, "SELECT [type] FROM [sqlite_master] WHERE [name] = ? COLLATE NOCASE", name) == "view" &&
        !ViewKeepsKeys(db, name, asked)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<CountOfColumn> ParseCountOfColumn(const sql_scan::Statement& statement) {
  using namespace sql_scan;
  if (!statement.Steppable()) return std::nullopt;
  Cursor cursor{statement.Significant()};
  CountOfColumn count;
  if (!cursor.TakeWord("select")) return std::nullopt;
  const size_t first = cursor.at;
  if (!cursor.TakeWord("count") || !cursor.TakeSymbol('(') || !cursor.TakeName(Brackets::Optional, count.column) ||
      !cursor.TakeSymbol(')')) {
    return std::nullopt;
  }
  count.label = statement.Span(first, cursor.at);
  if (!cursor.TakeWord("from") || !cursor.TakeName(Brackets::Required, count.source)) return std::nullopt;
  // Only a WHERE clause may follow: a join or another source could give the column NULL.
  if (cursor.AtEnd()) return count;
  if (!IsWord(statement.Significant()[cursor.at], "where")) return std::nullopt;
  const size_t source_end = statement.Offset(cursor.at - 1) + statement.Significant()[cursor.at - 1].text.size();
  count.condition = statement.Text().substr(source_end);
  return count;
}

bool IsNeverNullKey(sqlite3* db, const std::string& column, const std::string& source) {
  const std::string type = Scalar(db, "SELECT [type] FROM [sqlite_master] WHERE [name] = ? COLLATE NOCASE", source);
  std::vector<std::string> asked{sql_scan::AsciiLower(source)};
  if (type == "view" && !ViewKeepsKeys(db, source, asked)) return false;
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
  return "SELECT count(*) AS \"" + count.label + "\" FROM [" + count.source + "]" + count.condition;
}

std::optional<std::string> CountOfKeyAsCountOfRows(sqlite3* db, const std::string& sqlite_text) {
  const std::optional<CountOfColumn> count = ParseCountOfColumn(sql_scan::Statement(sqlite_text));
  if (!count || !IsNeverNullKey(db, count->column, count->source)) return std::nullopt;
  return CountOfRows(*count);
}

}  // namespace qv::ado

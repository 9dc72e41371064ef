// A page's start, the smallest key of the rows before it, is read as the last of those rows only where
// that gives the same rows: whole lists and filtered ones, short lists, views with missing keys, and
// never inside a literal or with another order, column or limit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/ado_min_of_first.h"

namespace qv::ado {
namespace {

// Every row of the statement as one text, fields joined by "," and rows by ";".
std::string RowsOf(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  // A statement that fails to prepare yields its own text, so two different statements that both
  // fail still compare unequal and a broken rewrite cannot pass for an equal page.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "error: " + sql;
  std::string rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      // SQLite returns a null pointer for an SQL NULL, and appending that pointer to a string
      // would be undefined, so the word NULL stands in for it.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      if (c > 0) rows += ',';
      rows += text ? text : "NULL";
    }
    // The separator also follows the last row, so a single row holding one empty text differs from
    // no row at all.
    rows += ";";
  }
  sqlite3_finalize(stmt);
  return rows;
}

// The list's page as the component asks for it, already translated: rows `rows` after the first `skipped`.
std::string PageAfter(const std::string& table, const std::string& where, int skipped, int rows = 3) {
  // The same condition goes into the inner and the outer query, since the boundary must be counted
  // among the rows the page shows. With "[Name] = 'a'" the outer part reads "Where [Name] = 'a'
  // And Id <(", and without a condition "Where Id <(".
  const std::string filter = where.empty() ? "" : " Where " + where;
  return "Select * From [" + table + "]" + (where.empty() ? " Where" : filter + " And") +
         " Id <(Select Min(Id) As TempII From (Select [Id] From [" + table + "]" + filter + " Order By Id Desc LIMIT " +
         std::to_string(skipped) + ") As TempTopn) Order By Id Desc LIMIT " + std::to_string(rows);
}

TEST(MinOfFirstRowsTest, ThePageStartReadAsOneRowGivesTheSamePage) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // Ids run from 1 to 30 without 5, 6, 7 and 20, so 26 rows remain and a boundary cannot be had by
  // subtracting from the largest id. Owned takes its id from Owner, which gives NULL where OwnerId
  // is NULL (multiples of four) or the owner is absent (multiples of five): ten of the 26 rows.
  // SQLite sorts those last in descending order.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE [Item] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Name] TEXT, [OwnerId] INTEGER);"
                         "CREATE TABLE [Owner] ([Id] INTEGER PRIMARY KEY, [Name] TEXT);"
                         "CREATE VIEW [Owned] AS SELECT o.[Id] AS [Id], i.[Name] AS [Name] FROM [Item] i "
                         "  LEFT JOIN [Owner] o ON o.[Id] = i.[OwnerId];"
                         "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 30) "
                         "  INSERT INTO [Item] ([Name], [OwnerId]) SELECT CASE k % 3 WHEN 0 THEN 'a' ELSE 'b' END, "
                         "  CASE WHEN k % 4 = 0 THEN NULL ELSE k END FROM n;"
                         "DELETE FROM [Item] WHERE [Id] IN (5, 6, 7, 20);"
                         "INSERT INTO [Owner] SELECT [Id], 'o' || [Id] FROM [Item] WHERE [Id] % 5 <> 0;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Skipping 9 rows puts the boundary at 22, so the page is 21, 19, 18; skipping 24 puts it at 3
  // and leaves 2 and 1. Skipping 40 runs past the table: Min still finds 1, while the offset finds
  // no row and compares with NULL, and both pages are empty.
  const std::vector<std::string> pages = {
      PageAfter("Item", "", 1),
      PageAfter("Item", "", 9),
      PageAfter("Item", "", 24),               // the last rows
      PageAfter("Item", "", 26),               // exactly all rows before it
      PageAfter("Item", "", 40),               // beyond the last
      PageAfter("Item", "[Name] = 'a'", 4),
      PageAfter("Item", "[Name] = 'a'", 8),
      PageAfter("Item", "[Name] = 'c'", 2),    // no row at all
      PageAfter("Item", "[Name] = 'a' And [Id] In (Select [Id] From [Item] Order By Id Desc LIMIT 10)", 2),
      PageAfter("Owned", "", 3),               // keys missing where the owner is
      PageAfter("Owned", "", 12, 30),
      PageAfter("Owned", "[Name] = 'b'", 6),
  };
  for (const std::string& page : pages) {
    const std::optional<std::string> nth_row = MinOfFirstRowsAsNthRow(page);
    // This must stop the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(nth_row.has_value()) << page;
    // Equal rows would also come from a page handed back unchanged, so this proves that the
    // aggregate is really gone.
    EXPECT_EQ(nth_row->find("Min("), std::string::npos) << *nth_row;
    EXPECT_EQ(RowsOf(db, *nth_row), RowsOf(db, page)) << page;
  }
  sqlite3_close(db);
}

TEST(MinOfFirstRowsTest, TheStartOfThePageIsTheLastOfTheRowsBeforeIt) {
  // LIMIT n becomes LIMIT 1 OFFSET n - 1: 980 gives 979, 1 gives 0, 7 gives 6. The text around the
  // replaced subquery stays byte for byte, and a bracket inside a literal must not be taken for
  // the end of the subquery.
  struct Case { std::string statement, runs; };
  const std::vector<Case> cases = {
      {PageAfter("T", "", 980, 20),
       "Select * From [T] Where Id <(Select [Id] From [T] Order By Id Desc LIMIT 1 OFFSET 979) Order By Id Desc LIMIT 20"},
      {PageAfter("T", "[Name] Like '%)%' Escape '\\'", 1, 20),
       "Select * From [T] Where [Name] Like '%)%' Escape '\\' And Id <(Select [Id] From [T] Where [Name] Like '%)%' "
       "Escape '\\' Order By Id Desc LIMIT 1 OFFSET 0) Order By Id Desc LIMIT 20"},
      {"select x from t where id < ( select min( [ID] ) as m from ( select id from t order by [id] desc limit 7 ) as s )",
       "select x from t where id < ( select id from t order by [id] desc LIMIT 1 OFFSET 6)"},
  };
  for (const Case& c : cases) EXPECT_EQ(MinOfFirstRowsAsNthRow(c.statement).value_or("(as it is)"), c.runs);
}

TEST(MinOfFirstRowsTest, OtherStatementsRunAsTheyAre) {
  // Each entry departs from the accepted shape. LIMIT 0 matters because an offset of -1 counts as
  // 0 in SQLite and would return the first row where Min over no rows gives NULL.
  const char* const statements[] = {
      "Select * From [T] Where [Name] = '(Select Min(Id) As A From (Select Id From T Order By Id Desc LIMIT 9) As B)'",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id From T Order By Id LIMIT 9) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id From T Order By Id Asc LIMIT 9) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id From T Order By Name Desc LIMIT 9) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Name From T Order By Id Desc LIMIT 9) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id, Name From T Order By Id Desc LIMIT 9) As B)",
      "Select * From [T] Where Id < (Select Min(Num) As A From (Select Id From T Order By Id Desc LIMIT 9) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id From T Order By Id Desc LIMIT 9 OFFSET 2) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id From T Order By Id Desc LIMIT 0) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id From T Order By Id Desc) As B)",
      "Select * From [T] Where Id < (Select Min(Id) As A From (Select Id From T Order By Id Desc LIMIT 9) As B Where 1)",
      "Select * From [T] Where Id < (Select Min(Id) - 1 As A From (Select Id From T Order By Id Desc LIMIT 9) As B)",
      "Select Min(Id) From (Select Id From T Order By Id Desc LIMIT 9)",
      "Select Count(ID) From [T]",
  };
  for (const char* statement : statements) {
    EXPECT_FALSE(MinOfFirstRowsAsNthRow(statement).has_value()) << statement;
  }
}

}  // namespace
}  // namespace qv::ado

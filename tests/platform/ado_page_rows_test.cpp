// A list's page statement runs in its page form only where that gives the same rows in the same order:
// ids found on the view and read through its row view, an earlier page's boundary as one offset of the
// same source under the same condition; anything else runs as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/ado_count_of_key.h"
#include "platform/ado_page_rows.h"

namespace qv::ado {
namespace {

class PageRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    // Items with owners, some owners deleted; Named reads the owner's name through a subquery, NamedRows
    // through a join; Joined gives a NULL id where the owner is missing.
    std::string script =
        "CREATE TABLE [Item] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [OwnerId] INTEGER, [Name] TEXT);"
        "CREATE TABLE [Owner] ([Id] INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE VIEW [Named] AS SELECT i.[Id] AS [Id], i.[Name] AS [Name],"
        "  (SELECT o.[Name] FROM [Owner] o WHERE o.[Id] = i.[OwnerId]) AS [OwnerName] FROM [Item] i;"
        "CREATE VIEW [NamedRows] AS SELECT i.[Id] AS [Id], i.[Name] AS [Name], o.[Name] AS [OwnerName]"
        "  FROM [Item] i LEFT JOIN [Owner] o ON o.[Id] = i.[OwnerId];"
        "CREATE VIEW [Joined] AS SELECT o.[Id] AS [Id], i.[Name] AS [Name] FROM [Item] i LEFT JOIN [Owner] o ON o.[Id] = i.[OwnerId];"
        "INSERT INTO [Owner] VALUES (1, '甲'), (2, '乙'), (3, 'x) Order By Id Desc LIMIT 1');";
    for (int i = 1; i <= 11; ++i) {
      script += "INSERT INTO [Item] ([OwnerId], [Name]) VALUES (" + std::to_string(i % 4) + ", '" +
                (i % 3 ? "a" : "b'') Or (''1") + "');";
    }
    ASSERT_EQ(sqlite3_exec(db_, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    RegisterPageRowView("named", "NamedRows");
    RegisterPageRowView("Joined", "Named");
  }
  void TearDown() override { sqlite3_close(db_); }

  std::optional<std::string> Form(const std::string& statement) {
    const std::optional<PageForm> form = ListPageForm(
        sql_scan::Statement(statement),
        [&](const std::string& source, const std::string& column) { return IsNeverNullKey(db_, column, source); });
    if (!form) return std::nullopt;
    return form->text;
  }
  // Every row, each value with its storage class, in order.
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row += std::to_string(sqlite3_column_type(stmt, c)) + ":" + (text ? text : "") + "|";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
  }
  sqlite3* db_ = nullptr;
};

// The page statements of a list, page by page (as translated: Top n read as LIMIT n).
std::string Page(const std::string& source, const std::string& where, int page, int size) {
  const std::string n = std::to_string(size), m = std::to_string((page - 1) * size);
  if (page == 1) {
    return "Select * From [" + source + "]" + (where.empty() ? "" : " Where " + where) + " Order By ID Desc LIMIT " + n;
  }
  if (where.empty()) {
    return "Select * From [" + source + "] Where Id < (Select Min(Id) As TempII From (Select [Id] From [" + source +
           "] Order By Id Desc LIMIT " + m + ") As TempTopn) Order By Id Desc LIMIT " + n;
  }
  return "Select * From [" + source + "] Where " + where + " And Id <(Select Min(Id) As TempII From (Select ID From [" +
         source + "] Where " + where + " Order By Id Desc LIMIT " + m + ") As TempTopn) Order By Id Desc LIMIT " + n;
}

TEST_F(PageRowsTest, EveryPageOfAListGivesTheSameRowsInItsPageForm) {
  const char* const conditions[] = {"", "[Name] = 'a'", "[OwnerName] Is Null", "[Name] = 'a' Or [OwnerName] = '甲'",
                                    "[OwnerName] = 'x) Order By Id Desc LIMIT 1'", "[Id] > 100"};
  for (const char* source : {"Named", "Item"}) {
    for (const char* where : conditions) {
      if (std::string(source) == "Item" && std::string(where).find("Owner") != std::string::npos) continue;
      for (int page = 1; page <= 5; ++page) {
        const std::string statement = Page(source, where, page, 3);
        const std::optional<std::string> form = Form(statement);
        // A table's first page has nothing to rewrite; every other page has a form.
        EXPECT_EQ(form.has_value(), std::string(source) == "Named" || page > 1) << statement;
        EXPECT_EQ(Rows(form.value_or(statement)), Rows(statement)) << statement << "\nran as " << form.value_or("");
      }
    }
  }
}

TEST_F(PageRowsTest, ThePageFormsReadIdsOnTheViewAndTheBoundaryAsAnOffset) {
  EXPECT_EQ(Form("Select * From [Named] Order By ID Desc LIMIT 20").value_or(""),
            "SELECT * FROM [NamedRows] WHERE [Id] IN (SELECT [Id] FROM [Named] ORDER BY [Id] DESC LIMIT 20) "
            "ORDER BY [Id] DESC");
  EXPECT_EQ(Form(Page("Named", "[Name] = 'a'", 3, 20)).value_or(""),
            "SELECT * FROM [NamedRows] WHERE [Id] IN (SELECT [Id] FROM [Named] WHERE [Name] = 'a' And Id < (SELECT [Id] "
            "FROM [Named] WHERE [Name] = 'a' ORDER BY [Id] DESC LIMIT 1 OFFSET 39) ORDER BY [Id] DESC LIMIT 20) "
            "ORDER BY [Id] DESC");
  EXPECT_EQ(Form(Page("Item", "", 2, 20)).value_or(""),
            "SELECT * FROM [Item] WHERE Id < (SELECT [Id] FROM [Item] ORDER BY [Id] DESC LIMIT 1 OFFSET 19) "
            "ORDER BY [Id] DESC LIMIT 20");
}

TEST_F(PageRowsTest, OtherStatementsRunAsTheyAre) {
  const char* const statements[] = {
      "Select * From [Item] Order By ID Desc LIMIT 20",  // a table's first page
      "Select * From [Named] n Order By ID Desc LIMIT 20",
      "Select [Id] From [Named] Order By ID Desc LIMIT 20",
      "Select * From [Named] Order By Name Desc LIMIT 20",
      "Select * From [Named] Order By Id LIMIT 20",
      "Select * From [Named] Order By Id Desc",
      "Select * From [Named] Where [Id] = 5",
      "Select * From [Named] Group By [Name] Order By Id Desc LIMIT 20",
      "Select * From [Named] Where [Name] = 'a' Union Select * From [Named] Order By Id Desc LIMIT 20",
      "Select * From [Named], [Item] Order By Id Desc LIMIT 20",
      "Select * From [Named] Where [Name] = 'a Order By Id Desc LIMIT 20",
      "Select * From [Joined] Order By Id Desc LIMIT 20",  // its id may be NULL
      "Select * From [Named] Order By Id Desc LIMIT 20 OFFSET 5",
      // A boundary of another condition, another source or no rows stays as it is; the view's page
      // still reads through the row view.
      "Select * From [Item] Where [Name] = 'a' And Id <(Select Min(Id) As TempII From (Select ID From [Item] "
      "Where [Name] = 'b' Order By Id Desc LIMIT 20) As TempTopn) Order By Id Desc LIMIT 20",
      "Select * From [Item] Where Id <(Select Min(Id) As TempII From (Select ID From [Owner] Order By Id Desc "
      "LIMIT 20) As TempTopn) Order By Id Desc LIMIT 20",
      "Select * From [Item] Where Id <(Select Min(Id) As TempII From (Select ID From [Item] Order By Id Desc "
      "LIMIT 0) As TempTopn) Order By Id Desc LIMIT 20",
      "Select * From [Item] Where Id <(Select Max(Id) As TempII From (Select ID From [Item] Order By Id Desc "
      "LIMIT 20) As TempTopn) Order By Id Desc LIMIT 20",
  };
  for (const char* statement : statements) EXPECT_FALSE(Form(statement).has_value()) << statement << "\nran as " << *Form(statement);
  EXPECT_EQ(Form("Select * From [Named] Where [Name] = 'a' And Id <(Select Min(Id) As TempII From (Select ID From "
                 "[Named] Where [Name] = 'b' Order By Id Desc LIMIT 20) As TempTopn) Order By Id Desc LIMIT 20")
                .value_or(""),
            "SELECT * FROM [NamedRows] WHERE [Id] IN (SELECT [Id] FROM [Named] WHERE [Name] = 'a' And Id <(Select "
            "Min(Id) As TempII From (Select ID From [Named] Where [Name] = 'b' Order By Id Desc LIMIT 20) As "
            "TempTopn) ORDER BY [Id] DESC LIMIT 20) ORDER BY [Id] DESC");
}

}  // namespace
}  // namespace qv::ado

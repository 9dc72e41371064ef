// The count of a never-NULL key, whole or under a condition, runs as count(*) only where that counts
// the same rows: the INTEGER PRIMARY KEY of a table, read straight or through views without outer
// joins or compounds down to the table, and no other source beside it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/ado_count_of_key.h"

namespace qv::ado {
namespace {

TEST(CountOfKeyTest, OnlyACountOfANeverNullKeyOverOneSourceBecomesACountOfRows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE [Item] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [OwnerId] INTEGER, [Name] TEXT);"
                         "CREATE TABLE [Owner] ([Id] INTEGER PRIMARY KEY, [Name] TEXT);"
                         "CREATE TABLE [Pair] ([A] INTEGER, [B] INTEGER, PRIMARY KEY ([A], [B]));"
                         "CREATE TABLE [Coded] ([Id] INT PRIMARY KEY, [Name] TEXT);"
                         "CREATE VIEW [Named] AS SELECT i.[Id] AS [Id], "
                         "  (SELECT o.[Name] FROM [Owner] o WHERE o.[Id] = i.[OwnerId]) AS [OwnerName] FROM [Item] i;"
                         "CREATE VIEW [Joined] AS SELECT o.[Id] AS [Id] FROM [Item] i LEFT JOIN [Owner] o ON o.[Id] = i.[OwnerId];"
                         "CREATE VIEW [Both] AS SELECT [Id] FROM [Item] UNION ALL SELECT [Id] FROM [Owner];"
                         "CREATE VIEW [OverJoined] AS SELECT j.[Id] AS [Id] FROM [Joined] j;"
                         "CREATE VIEW [OverNamed] AS SELECT [Id], [OwnerName] FROM Named;"
                         "INSERT INTO [Item] ([OwnerId], [Name]) VALUES (1, 'a'), (9, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  struct Case { const char* statement; const char* runs; };
  const Case cases[] = {
      {"Select Count(ID) From [Item]", "SELECT count(*) AS \"Count(ID)\" FROM [Item]"},
      {"  select count( [id] ) from [Item] ", "SELECT count(*) AS \"count( [id] )\" FROM [Item]"},
      {"Select Count(ID) From [Named]", "SELECT count(*) AS \"Count(ID)\" FROM [Named]"},
      {"Select Count(ID) From [OverNamed]", "SELECT count(*) AS \"Count(ID)\" FROM [OverNamed]"},
      {"Select Count(ID) From [Item] Where [Name] = 'a'",
       "SELECT count(*) AS \"Count(ID)\" FROM [Item] Where [Name] = 'a'"},
      {"Select Count(ID) From [Named]\nwhere [OwnerName] Is Null",
       "SELECT count(*) AS \"Count(ID)\" FROM [Named]\nwhere [OwnerName] Is Null"},
      {"Select Count(ID) From [Item] i Left Join [Owner] o On o.[Id] = i.[OwnerId]", nullptr},  // another source
      {"Select Count(ID) From [Item], [Owner]", nullptr},
      {"Select Count(ID) From [Joined] Where [Id] > 0", nullptr},
      {"Select Count(Name) From [Item]", nullptr},                   // may be NULL
      {"Select Count(OwnerName) From [Named]", nullptr},             // an expression of the view
      {"Select Count(ID) From [Joined]", nullptr},                   // NULL where the owner is missing
      {"Select Count(ID) From [Both]", nullptr},
      {"Select Count(ID) From [OverJoined]", nullptr},               // a view over one that may give NULL
      {"Select Count(A) From [Pair]", nullptr},                      // part of a key that may be NULL
      {"Select Count(ID) From [Coded]", nullptr},                    // INT is no rowid alias
      {"Select Count(ID) From [Missing]", nullptr},
  };
  for (const Case& c : cases) {
    const auto runs = CountOfKeyAsCountOfRows(db, c.statement);
    if (c.runs) {
      EXPECT_EQ(runs.value_or("(as it is)"), c.runs) << c.statement;
    } else {
      EXPECT_FALSE(runs.has_value()) << c.statement << " ran as " << runs.value_or("");
    }
  }
  sqlite3_close(db);
}

}  // namespace
}  // namespace qv::ado

// A lookup by a spliced key runs with the key bound only where the number is the statement's whole
// condition: never a number in a text, a comment, a longer condition or past 32 bits.
#include <gtest/gtest.h>

#include "platform/ado_key_lookup.h"

namespace qv::ado {
namespace {

TEST(KeyLookupTest, OnlyAWholeConditionOnTheIdBecomesABoundKey) {
  struct Case {
    const char* statement;
    const char* runs;  // nullptr: runs as it is
    int32_t key;
  };
  const Case cases[] = {
      {"Select [Name] From [Product_Sort] Where [Id] = 12", "Select [Name] From [Product_Sort] Where [Id] = ?", 12},
      {"SELECT * FROM [FailCode] where ID=7 ", "SELECT * FROM [FailCode] where ID=?", 7},
      {"SELECT count(*) FROM [OrderList] Where [Id] = 999999999", "SELECT count(*) FROM [OrderList] Where [Id] = ?",
       999999999},
      {"Select * From [T] Where [Id] = 1234567890", nullptr, 0},            // past nine digits
      {"Select * From [T] Where [Id] = -3", nullptr, 0},
      {"Select * From [T] Where [Id] = 3.5", nullptr, 0},
      {"Select * From [T] Where [Name] = 'x' Or [Id] = 3", nullptr, 0},     // a longer condition, a text
      {"Select * From [T] Where [Code] = 3", nullptr, 0},
      {"Select * From [T] Where [Id] In (Select [Id] From [U] Where [Id] = 3", nullptr, 0},
      {"Select * From [T] -- x\nWhere [Id] = 3", nullptr, 0},               // a comment before it
      {"Select * From [T] Where [Id] = ?", nullptr, 0},
      {"Update [T] Set [A] = 1 Where [Id] = 3", nullptr, 0},
      {"Select [Id] From [T] Where [Id] = 3 Order By 1", nullptr, 0},
  };
  for (const Case& c : cases) {
    const auto lookup = KeyLookupWithParameter(sql_scan::Statement(c.statement));
    if (c.runs) {
      ASSERT_TRUE(lookup.has_value()) << c.statement;
      EXPECT_EQ(lookup->text, c.runs) << c.statement;
      EXPECT_EQ(lookup->key, c.key) << c.statement;
    } else {
      EXPECT_FALSE(lookup.has_value()) << c.statement << " ran as " << lookup->text;
    }
  }
}

}  // namespace
}  // namespace qv::ado

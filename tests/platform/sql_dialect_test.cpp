// Tests of the dialect translator: Top to LIMIT, numbers glued to words, literals and names left
// alone, one statement per call, procedure statements, and the GetDate and CHARINDEX functions.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/errors.h"
#include "platform/sql_dialect.h"

namespace qv::sql {
namespace {

// The predicate Translate asks whether a leading name is a procedure. The comparison is exact in
// case and length, so "Provider" is not taken for "Provider_Del".
bool IsTestProcedure(std::string_view name) { return name == "Provider_Del" || name == "Order_Insert"; }

// Gives just the SQL text. A refused statement raises PlatformError out of here and fails the
// calling test, so this suits only statements that must be accepted.
std::string Sqlite(const std::string& statement) { return Translate(statement, IsTestProcedure)->sqlite; }

struct RewriteCase {
  const char* statement;
  const char* expected;
};

class RewriteTest : public testing::TestWithParam<RewriteCase> {};

// The texts are compared byte for byte, so the expected strings fix the spacing too: "Select Top
// 20 * From" must lose "Top 20" together with one blank, and " LIMIT 20" goes behind the Order By.
TEST_P(RewriteTest, TranslatesForSqlite) {
  const auto translation = Translate(GetParam().statement, IsTestProcedure);
  EXPECT_FALSE(translation->is_procedure);
  EXPECT_EQ(translation->sqlite, GetParam().expected);
}

// In the comment case, "-- Top 9" turns into a blank but its newline stays, and the limit follows
// on the next line. In "0x1FOr" the hex digits end at F, so the blank goes before Or; in "1eX" no
// digit follows the e, so the number is just 1. SQLite takes a LIMIT only at the end of a
// compound, which is why a limited side is wrapped in "SELECT * FROM (...)", while a trailing
// Order By stays outside the brackets to sort the joined rows.
INSTANTIATE_TEST_SUITE_P(
    Statements, RewriteTest,
    testing::Values(
        RewriteCase{"Select Top 20 * From [User] Order By ID Desc",
                    "Select * From [User] Order By ID Desc LIMIT 20"},
        RewriteCase{"select DISTINCT top 5 [Name] From [User];", "select DISTINCT [Name] From [User] LIMIT 5"},
        RewriteCase{"Select Top 20 * From [User] Where Id < (Select Min(Id) As TempII From (Select Top 40 "
                    "[Id] From [User] Order By Id Desc) As TempTopn) Order By Id Desc",
                    "Select * From [User] Where Id < (Select Min(Id) As TempII From (Select [Id] From "
                    "[User] Order By Id Desc LIMIT 40) As TempTopn) Order By Id Desc LIMIT 20"},
        RewriteCase{"Select Top 20 * From [Stock_Product] Where [Number] = 0 And Id <(Select Min(Id) As "
                    "TempII From (Select Top 20 ID From [Stock_Product] Where [Number] = 0 Order By Id "
                    "Desc) As TempTopn) Order By Id Desc",
                    "Select * From [Stock_Product] Where [Number] = 0 And Id <(Select Min(Id) As TempII "
                    "From (Select ID From [Stock_Product] Where [Number] = 0 Order By Id Desc LIMIT 20) "
                    "As TempTopn) Order By Id Desc LIMIT 20"},
        // A select that stands inside brackets gets its limit before its own closing bracket only.
        RewriteCase{"Select * From T Where Id In (Select Top 3 Id From U Where (A = 1)) And B = 2",
                    "Select * From T Where Id In (Select Id From U Where (A = 1) LIMIT 3) And B = 2"},
        RewriteCase{"Select Count(Id) From [FailCode] Where [Id]=0And [Coding] = 'x'",
                    "Select Count(Id) From [FailCode] Where [Id]=0 And [Coding] = 'x'"},
        RewriteCase{"Update T Set A=1.5Where Col1=2", "Update T Set A=1.5 Where Col1=2"},
        // Literals, bracketed and quoted names are never touched.
        RewriteCase{"Select 'Top 5 0And', [Top 5], \"Top 5\" From T Where N = 'it''s (Select Top 1'",
                    "Select 'Top 5 0And', [Top 5], \"Top 5\" From T Where N = 'it''s (Select Top 1'"},
        RewriteCase{"Select [Top 5] From T", "Select [Top 5] From T"},
        RewriteCase{"Select Top 2 * From T -- Top 9\n", "Select * From T  \n LIMIT 2"},
        RewriteCase{"Delete From [Seller] Where [Id]= 7", "Delete From [Seller] Where [Id]= 7"},
        // Number literals stay whole; only a letter that starts no exponent begins a word.
        RewriteCase{"Select 1e5, 0x10, 1.5E-3, .5e+2 From T Where Id=1E+15And B=0x1FOr C=1eX",
                    "Select 1e5, 0x10, 1.5E-3, .5e+2 From T Where Id=1E+15 And B=0x1F Or C=1 eX"},
        // Each Top of a compound limits its own side; a trailing Order By orders the whole.
        RewriteCase{"Select Top 2 x From T Union Select Top 1 x From U Order By x",
                    "SELECT * FROM (Select x From T LIMIT 2) Union SELECT * FROM (Select x From U LIMIT 1) Order By x"},
        RewriteCase{"Select Top 1 x From T Union All Select x From U",
                    "SELECT * FROM (Select x From T LIMIT 1) Union All Select x From U"},
        RewriteCase{"Select x From T Except Select Top 1 x From U",
                    "Select x From T Except SELECT * FROM (Select x From U LIMIT 1)"},
        RewriteCase{"Select Top 3 x From T Where x > All (Select Top 1 y From U)",
                    "Select x From T Where x > All (Select y From U LIMIT 1) LIMIT 3"}));

// After a semicolon not even a comment may follow. An unknown name is refused after Exec, though
// without Exec it would pass as plain SQL. Once a procedure is recognised, its arguments must be
// literals with nothing behind them, so "@Id = Id" and "1 Or 1=1" both fail.
TEST(TranslateTest, RefusesWhatCannotBeOneSoundStatement) {
  const char* refused[] = {
      "Select * From T; Delete From T",
      "Select * From T;--",
      "Select * From T Where N = 'open",
      "Select * From [User Where Id = 1",
      "Select * From T /* open",
      "Select Top * From T",
      "Select Top -1 * From T",
      "Select Top 1.5 * From T",
      "Select Top 1e5 * From T",
      "Select Top 0x10 * From T",
      "Exec Unknown_Proc @Id = 1",
      "[Provider_Del] @Id = 1 Or 1=1",
      "[Provider_Del] @Id = 1; Delete From T",
      "[Provider_Del] @Id = Id",
  };
  for (const char* statement : refused) {
    try {
      Translate(statement, IsTestProcedure);
      // This failure is not fatal: the loop goes on and names every statement that was wrongly
      // accepted.
      ADD_FAILURE() << "accepted: " << statement;
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), ErrorCode::DatabaseError) << statement;
    }
  }
  // The length 17 is given explicitly because a view built from the bare literal would end at the
  // zero byte, after 9 characters, and Translate would see just "Select 1 ".
  EXPECT_THROW(Translate(std::string_view("Select 1 \0 Or 1=1", 17), IsTestProcedure), PlatformError);
  // One closing semicolon is allowed and is dropped along with the blanks behind it.
  EXPECT_EQ(Sqlite("Select 1;  \n"), "Select 1");
}

TEST(TranslateTest, ParsesProcedureStatements) {
  struct Case {
    const char* statement;
    size_t argument_count;
  };
  const Case cases[] = {
      {"[Provider_Del] @Id = 12", 1},
      {"Exec Provider_Del @Id=12", 1},
      {"EXECUTE [Provider_Del]  @Id =12 ;", 1},
      {"Provider_Del", 0},
  };
  for (const Case& c : cases) {
    const auto t = Translate(c.statement, IsTestProcedure);
    // Fatal checks here and on the argument count, since the lines below index into the arguments.
    ASSERT_TRUE(t->is_procedure) << c.statement;
    EXPECT_EQ(t->procedure, "Provider_Del");
    ASSERT_EQ(t->arguments.size(), c.argument_count) << c.statement;
    if (c.argument_count) {
      // The argument's name is kept without its @.
      EXPECT_EQ(t->arguments[0].first, "Id");
      EXPECT_EQ(t->arguments[0].second.type(), VarType::Long);
      EXPECT_EQ(t->arguments[0].second.CLng(), 12);
    }
  }

  const auto t = Translate(
      "[Order_Insert] @Coding='A''1,@x=2',@Total=-12.50,@Remark=Null,@Note='',@Big=4294967296",
      IsTestProcedure);
  ASSERT_TRUE(t->is_procedure);
  ASSERT_EQ(t->arguments.size(), 5u);
  EXPECT_EQ(t->arguments[0].first, "Coding");
  // The comma and the @ inside the quotes do not start another argument, and the doubled quote
  // becomes a single one.
  EXPECT_EQ(t->arguments[0].second.Str(), "A'1,@x=2");
  EXPECT_EQ(t->arguments[1].second.type(), VarType::Double);
  EXPECT_DOUBLE_EQ(t->arguments[1].second.CDbl(), -12.5);
  EXPECT_TRUE(t->arguments[2].second.IsNull());
  // An empty literal is an empty string, distinct from the unquoted Null of the argument before
  // it.
  EXPECT_EQ(t->arguments[3].second.Str(), "");
  // 4294967296 is 2^32, too large for a 32-bit Long; a double holds it exactly.
  EXPECT_DOUBLE_EQ(t->arguments[4].second.CDbl(), 4294967296.0);

  // Numbers as SQL writes them: whole ones within 32 bits are Longs.
  const auto numbers = Translate("[Order_Insert] @A=1e5,@B=0x10,@C=-0x10,@D=1E+15,@E=0xFFFFFFFFF", IsTestProcedure);
  ASSERT_EQ(numbers->arguments.size(), 5u);
  // 1e5 is whole and small, yet the exponent makes it a Double.
  EXPECT_EQ(numbers->arguments[0].second.type(), VarType::Double);
  EXPECT_DOUBLE_EQ(numbers->arguments[0].second.CDbl(), 100000.0);
  EXPECT_EQ(numbers->arguments[1].second.type(), VarType::Long);
  EXPECT_EQ(numbers->arguments[1].second.CLng(), 16);
  EXPECT_EQ(numbers->arguments[2].second.CLng(), -16);
  EXPECT_DOUBLE_EQ(numbers->arguments[3].second.CDbl(), 1e15);
  // Nine hex F digits are 2^36 - 1, beyond a Long but still exact in a double.
  EXPECT_DOUBLE_EQ(numbers->arguments[4].second.CDbl(), 68719476735.0);

  // A leading name that is no procedure is plain SQL.
  EXPECT_FALSE(Translate("[Provider] ", IsTestProcedure)->is_procedure);
}

// An amount that a double would change by a digit comes exact, as the currency holds it; the others
// stay doubles, and the currency rounds them from the digits they were written with.
TEST(TranslateTest, ANumberOnlyACurrencyHoldsComesAsACurrency) {
  const auto t = Translate(
      "[Order_Insert] @A=922337203685477.5807,@B=-922337203685477.5808,@C=0.00015,@D=5555555555555.55,"
      "@E=922337203685477.5808",
      IsTestProcedure);
  ASSERT_EQ(t->arguments.size(), 5u);
  // Doubles of this size lie 0.125 apart, so .5807 would turn into .625; hence the exact type.
  EXPECT_EQ(t->arguments[0].second.type(), VarType::Currency);
  EXPECT_EQ(t->arguments[0].second.CStr(), "922337203685477.5807");
  EXPECT_EQ(t->arguments[1].second.CStr(), "-922337203685477.5808");
  EXPECT_EQ(t->arguments[2].second.type(), VarType::Double);
  // 0.00015 is 1.5 ten-thousandths, a tie that goes to the even 2.
  EXPECT_EQ(t->arguments[2].second.CCur().scaled, 2);
  EXPECT_EQ(t->arguments[3].second.type(), VarType::Double);
  // Fifteen significant digits survive a double unchanged, so no Currency is needed to keep this
  // amount.
  EXPECT_EQ(t->arguments[3].second.CCur().scaled, 55555555555555500);
  EXPECT_EQ(t->arguments[4].second.type(), VarType::Double);  // beyond the range: no currency holds it
}

// Each test gets its own empty database in memory. SQLite functions belong to one connection, so
// they are registered on it before any statement can call them.
class SqlFunctionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    RegisterFunctions(db_);
  }
  // sqlite3_close refuses while a statement is still open, so whatever a test prepares must be
  // finalized first, as Scalar does.
  void TearDown() override { sqlite3_close(db_); }

  // Runs the query and returns the first column of its first row as text, with SQL NULL given as
  // the word NULL.
  std::string Scalar(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const auto* text = sqlite3_column_text(stmt, 0);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied before
    // that.
    std::string result = text ? reinterpret_cast<const char*>(text) : "NULL";
    sqlite3_finalize(stmt);
    return result;
  }

  sqlite3* db_ = nullptr;
};

TEST_F(SqlFunctionsTest, CharIndexFindsWithoutRegardToAsciiCase) {
  struct Case {
    const char* call;
    const char* expected;
  };
  // Positions start at 1 and count characters, not bytes: the b behind two Chinese characters is
  // at 3, though it is the seventh UTF-8 byte. An empty search text gives 0, and a NULL argument
  // gives NULL.
  const Case cases[] = {
      {"CHARINDEX('ab', 'xxAB')", "3"},   {"charindex('AB', 'ab')", "1"}, {"CHARINDEX('z', 'abc')", "0"},
      {"CHARINDEX('', 'abc')", "0"},      {"CHARINDEX('b', '数据b')", "3"}, {"CHARINDEX(NULL, 'a')", "NULL"},
      {"CHARINDEX('abcd', 'abc')", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scalar(std::string("Select ") + c.call), c.expected) << c.call;
}

TEST_F(SqlFunctionsTest, GetDateIsTheLocalTimeAsGeneralDateText) {
  // The clock is read on both sides of the query because the second may change in between; the
  // value must then match one of the two readings.
  const std::string before = FormatGeneralDate(Now());
  const std::string value = Scalar("Select GetDate()");
  const std::string after = FormatGeneralDate(Now());
  EXPECT_TRUE(value == before || value == after) << value;
  DateValue parsed;
  EXPECT_TRUE(ParseDateText(value, parsed));
}

// What the translator gives runs on SQLite with the values the statement meant.
TEST_F(SqlFunctionsTest, TranslatedNumbersAndCompoundsRunAsMeant) {
  ASSERT_EQ(sqlite3_exec(db_, "Create Table T (x); Insert Into T Values (1),(2),(3); "
                              "Create Table U (x); Insert Into U Values (7),(8),(9)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  struct Case { const char* statement; const char* expected; };
  // SQLite prints a real with its ".0", so "100000.0" shows that 1e5 arrived as one number. In the
  // compounds each limit must act on its own side: 1 and 2 from T plus 7 from U make three rows,
  // and the outer Order By sorts them together to 7,2,1.
  const Case cases[] = {
      {"Select 1e5", "100000.0"},
      {"Select 0x10", "16"},
      {"Select 1000000000000000 = 1E+15", "1"},
      {"Select Count(*) From (Select Top 2 x From T Union Select Top 1 x From U)", "3"},
      {"Select Group_Concat(x) From (Select Top 2 x From T Union All Select Top 1 x From U Order By x Desc)",
       "7,2,1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scalar(Sqlite(c.statement)), c.expected) << c.statement;
}

}  // namespace
}  // namespace qv::sql

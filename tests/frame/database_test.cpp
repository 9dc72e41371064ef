// DataBase: the shared connection, the statement texts of each result kind, real paging over SQLite
// and the fixed error texts.
#include "frame/database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "frame/global.h"
#include "platform/row_array.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::StatementLog;
using testing::Stops;
using testing::TempDatabase;

// Fixture whose own connection stands in for the shared one. Rows are inserted straight through
// that connection, so Connection_Num counts just the statements a test sends through the DataBase
// object. The members are destroyed in reverse order, so the DataBase object goes before the
// database and the request it works with.
class DataBaseTest : public ::testing::Test {
 protected:
  // A database of its own without the schema, holding two small tables named as the statements
  // of the examples name them.
  void SetUp() override {
    paging->Open("Database=paging;");
    // Must come before Opens, which takes the connection stored under this key; without it Opens
    // would go looking for a database of its own and the two tables would not be there.
    fake.application().Set(kConnectionKey, Variant(ObjectRef(paging)));
    db.Opens();
    paging->ExecuteScript(
        "CREATE TABLE [User] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Name] TEXT);"
        "CREATE TABLE [Stock_Product] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Number] INTEGER);");
  }
  // The table starts empty and numbers its rows itself, so row i gets Id i and the name "u"
  // followed by i. The tests below count on Ids running from 1 to count.
  void AddUsers(int count) {
    for (int i = 1; i <= count; ++i) {
      paging->Query("INSERT INTO [User] ([Name]) VALUES (?)", {Variant(std::string("u").append(std::to_string(i)))});
    }
  }
  // Paging has no parameters of its own: Execute reads the page size and number from these global
  // values, so a test sets them before each paged call.
  void Page(int page_no) {
    Global().PageSize = 20;
    Global().PageNo = page_no;
  }
  FakeRequest fake;
  TempDatabase temp;
  std::shared_ptr<ado::Connection> paging = std::make_shared<ado::Connection>();
  DataBase db;
};

// With 20 rows a page, page 3 skips (3 - 1) * 20 = 40 rows, hence "Top 40" in the inner select,
// and page 2 skips 20. Page 1 skips none and has no inner select. The odd spacing, as in "Id
// <(Select", is part of the expected text.
TEST_F(DataBaseTest, PageStatementsAreExactForFirstAndLaterPagesWithAndWithoutFilter) {
  struct Case { int page; std::string table, where, count, statement; };
  const std::vector<Case> cases = {
      {1, "User", "", "Select Count(ID) From [User]", "Select Top 20 * From [User] Order By ID Desc"},
      {3, "User", "", "Select Count(ID) From [User]",
       "Select Top 20 * From [User] Where Id < (Select Min(Id) As TempII From (Select Top 40 [Id] From "
       "[User] Order By Id Desc) As TempTopn) Order By Id Desc"},
      {1, "Stock_Product", "[Number] = 0", "Select Count(ID) From [Stock_Product] Where [Number] = 0",
       "Select Top 20 * From [Stock_Product] Where [Number] = 0 Order By ID Desc"},
      {2, "Stock_Product", "[Number] = 0", "Select Count(ID) From [Stock_Product] Where [Number] = 0",
       "Select Top 20 * From [Stock_Product] Where [Number] = 0 And Id <(Select Min(Id) As TempII From "
       "(Select Top 20 ID From [Stock_Product] Where [Number] = 0 Order By Id Desc) As TempTopn) Order By Id Desc"},
  };
  for (const Case& c : cases) {
    // A log per case, so that the comparison sees one count and one select and nothing from the
    // case before.
    StatementLog log;
    Page(c.page);
    db.Execute(c.table, c.where, StrType_Page);
    EXPECT_EQ(log.statements, (std::vector<std::string>{c.count, c.statement}));
  }
  // Four cases with two statements each, the count and the page.
  EXPECT_EQ(db.Connection_Num(), 8);
}

// 45 rows make pages of 20, 20 and 5. Page 2 looks below Id 26, the smallest of the first 20, and
// gives 25 to 6; page 3 looks below 6 and gives 5 to 1. On page 4 the inner select takes all 45
// rows, its smallest Id is 1, and nothing lies below it.
TEST_F(DataBaseTest, PagingShowsEveryRowOnceHighestIdFirst) {
  AddUsers(45);
  std::vector<int32_t> seen;
  for (int page = 1; page <= 3; ++page) {
    Page(page);
    Variant rows = db.Execute("User", "", StrType_Page);
    ASSERT_TRUE(rows.IsRows());
    EXPECT_EQ(Global().RecordCount, 45);
    for (int r = 0; r < rows.Rows().RowCount(); ++r) seen.push_back(rows.Rows().At(0, r).CLng());
  }
  std::vector<int32_t> expected;
  for (int id = 45; id >= 1; --id) expected.push_back(id);
  EXPECT_EQ(seen, expected);
  Page(4);
  EXPECT_TRUE(db.Execute("User", "", StrType_Page).IsEmpty());
  // The rows to skip, (2147483647 - 1) * 20, do not fit in 32 bits, so this also guards the
  // arithmetic behind the inner "Top".
  Page(2147483647);  // a page number at the 32-bit limit is simply past the end
  EXPECT_TRUE(db.Execute("User", "", StrType_Page).IsEmpty());
}

// 15 of the 30 Ids are even, so page 2 is empty although the total is still 15. The filter has to
// stand in the inner select too: without it the first 20 Ids would be 30 to 11, and page 2 would
// wrongly show the even Ids below 11.
TEST_F(DataBaseTest, PagingWithAFilterKeepsToTheFilter) {
  AddUsers(30);
  Page(2);
  Variant rows = db.Execute("User", "[Id] % 2 = 0", StrType_Page);
  EXPECT_EQ(Global().RecordCount, 15);
  EXPECT_TRUE(rows.IsEmpty());
  Page(1);
  rows = db.Execute("User", "[Id] % 2 = 0", StrType_Page);
  EXPECT_EQ(rows.Rows().RowCount(), 15);
  EXPECT_EQ(rows.Rows().At(0, 0).CLng(), 30);
}

TEST_F(DataBaseTest, AnEmptyTableGivesAnEmptyValueAndACountOfZero) {
  // A leftover total, to show that a count of zero is written over it rather than skipped.
  Global().RecordCount = 99;
  Page(1);
  EXPECT_TRUE(db.Execute("User", "", StrType_Page).IsEmpty());
  EXPECT_EQ(Global().RecordCount, 0);
  EXPECT_TRUE(db.Execute("Select * From [User]", "", StrType_Arr).IsEmpty());
}

// The set kind adds "Where" with no blanks around it, which still parses because the brackets end
// the names; the Conn kind adds blanks and keeps the condition's own, giving two. The Fun and Arr
// kinds drop the condition, so theirs must be in the statement already.
TEST_F(DataBaseTest, EachKindJoinsItsConditionAsGiven) {
  AddUsers(2);
  StatementLog log;
  Variant set = db.Execute("Select * From [User]", "[Name] = 'u1'", StrType_Set);
  db.Execute("Update [User] Set [Name] = 'x'", " [Name] = 'u2'", StrType_Conn);
  Variant count = db.Execute("Select Count(*) From [User] Where [Name] = 'x'", "ignored", StrType_Fun);
  Variant rows = db.Execute("Select [Id], [Name] From [User]", "ignored", StrType_Arr);
  EXPECT_EQ(log.statements, (std::vector<std::string>{
                                "Select * From [User]Where[Name] = 'u1'",
                                "Update [User] Set [Name] = 'x' Where  [Name] = 'u2'",
                                "Select Count(*) From [User] Where [Name] = 'x'",
                                "Select [Id], [Name] From [User]"}));
  auto rs = std::dynamic_pointer_cast<ado::Recordset>(set.Obj());
  ASSERT_TRUE(rs);
  // The update touched u2 alone, so this row still reads u1; the field is found although its name
  // is given in lower case.
  EXPECT_EQ(rs->Fields("name").Text(), "u1");
  EXPECT_EQ(count.CLng(), 1);
  EXPECT_EQ(rows.Rows().FieldCount(), 2);
  EXPECT_EQ(rows.Rows().RowCount(), 2);
  EXPECT_EQ(db.Connection_Num(), 4);
}

// An unknown kind is answered with a text and an Empty value, but unlike a database error it does
// not end the request.
TEST_F(DataBaseTest, AnUnknownKindWritesItsTextAndRunsNothing) {
  StatementLog log;
  EXPECT_FALSE(Stops([&] { EXPECT_TRUE(db.Execute("Select 1", "", "set").IsEmpty()); }));
  EXPECT_EQ(fake.Body(), "无数据库操作!");
  EXPECT_TRUE(log.statements.empty());
}

TEST_F(DataBaseTest, AStatementErrorAfterWrittenTextAppendsTheFixedTextAndStops) {
  fake.response().Write("前文");
  // A statement that succeeds first brings the count to 1, so the 0 checked below proves that the
  // error resets it.
  db.Execute("Select 1", "", StrType_Fun);
  EXPECT_TRUE(Stops([&] { db.Execute("Select * From [NoSuchTable]", "", StrType_Arr); }));
  EXPECT_EQ(fake.Body(), std::string("前文") + kDatabaseErrorText);
  EXPECT_EQ(db.Connection_Num(), 0);
}

// The statement itself succeeds; it is taking the value from a result without rows that fails.
// That error reaches the caller as a PlatformError, with no text written and no stop.
TEST_F(DataBaseTest, FunOnNoRowFailsAtTheCallerNotAsADatabaseError) {
  EXPECT_THROW(db.Execute("Select [Id] From [User]", "", StrType_Fun), PlatformError);
  EXPECT_EQ(fake.Body(), "");
}

TEST(DataBaseOpens, ReusesTheSharedConnectionAndStoresANewOne) {
  FakeRequest fake;
  TempDatabase temp;
  DataBase first;
  EXPECT_FALSE(first.Conn());
  first.Opens();
  ASSERT_TRUE(first.Conn());
  EXPECT_EQ(fake.application().Get(kConnectionKey).Obj(), first.Conn());
  DataBase second;
  second.Opens();
  EXPECT_EQ(second.Conn(), first.Conn());
}

TEST(DataBaseOpens, AFailedOpenWritesItsTextAfterWhatWasWrittenAndStops) {
  // A name that is no database name, and one that names no database file (which is not created).
  for (const char* name : {"../elsewhere", "nosuchdatabase"}) {
    FakeRequest fake;
    TempDatabase temp;
    fake.response().Write("前文");
    DataBase db;
    db.Name(name);
    EXPECT_TRUE(Stops([&] { db.Opens(); })) << name;
    EXPECT_EQ(fake.Body(), std::string("前文") + kOpenErrorText);
    // A failed open must leave nothing under the key, or later Opens calls would pick it up as the
    // shared connection.
    EXPECT_TRUE(fake.application().Get(kConnectionKey).IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(temp.folder / "nosuchdatabase.db"));
  }
}

TEST(DataBaseOpens, OpensTheNamedDatabaseThatExists) {
  FakeRequest fake;
  TempDatabase temp;
  DataBase db;
  db.Name("quelvintorad");
  db.Opens();
  EXPECT_EQ(db.Execute("Select Count(*) From [User]", "", StrType_Fun).CLng(), 0);
}

// The count is 16 bits: the statement that would pass 32,767 ends as a database error.
TEST_F(DataBaseTest, CountingPastSixteenBitsIsTheDatabaseError) {
  // The Arr kind adds 1 to the count and the Page kind adds 2. From 32765 a page ends exactly at
  // 32767; from 32766 its count statement still fits and the select after it overflows. After an
  // overflow the count is back at 0.
  struct Case { int16_t before; const char* kind; bool overflows; };
  const Case cases[] = {
      {32766, StrType_Arr, false}, {32767, StrType_Arr, true}, {32765, StrType_Page, false}, {32766, StrType_Page, true},
  };
  Page(1);
  for (const Case& c : cases) {
    // The body grows from case to case, so just the part written after this point is compared.
    const size_t written = fake.Body().size();
    db.Connection_Num(c.before);
    const bool stopped = Stops([&] { db.Execute(c.kind == StrType_Page ? "User" : "Select 1", "", c.kind); });
    EXPECT_EQ(stopped, c.overflows) << c.before << c.kind;
    EXPECT_EQ(fake.Body().substr(written), c.overflows ? kDatabaseErrorText : "");
    EXPECT_EQ(db.Connection_Num(), c.overflows ? 0 : 32767);
  }
}

TEST(DataBaseExecute, WithoutOpensAnswersWithTheDatabaseErrorText) {
  FakeRequest fake;
  DataBase db;
  EXPECT_TRUE(Stops([&] { db.Execute("Select 1", "", StrType_Arr); }));
  EXPECT_EQ(fake.Body(), kDatabaseErrorText);
}

// StopRequest leaves the body by unwinding, which must undo the insert and still stop the request.
TEST_F(DataBaseTest, ATransactionIsRolledBackWhenItsBodyStops) {
  EXPECT_TRUE(Stops([&] {
    db.InTransaction([&] {
      db.Execute("Insert Into [User] ([Name]) Values ('kept?')", "", StrType_Conn);
      StopRequest();
    });
  }));
  EXPECT_EQ(db.Execute("Select Count(*) From [User]", "", StrType_Fun).CLng(), 0);
}

TEST_F(DataBaseTest, ABodysErrorGoesUpAsItIsAndAFailedStartIsADatabaseError) {
  // An ordinary exception is rolled back as well, but keeps its type and writes no database error
  // text.
  EXPECT_THROW(db.InTransaction([&] {
    db.Execute("Insert Into [User] ([Name]) Values ('kept?')", "", StrType_Conn);
    throw std::runtime_error("body");
  }),
               std::runtime_error);
  EXPECT_EQ(db.Execute("Select Count(*) From [User]", "", StrType_Fun).CLng(), 0);
  EXPECT_EQ(fake.Body(), "");

  // A transaction already open on this thread's handle makes the start fail; the body never runs.
  paging->BeginTrans();
  bool ran = false;
  EXPECT_TRUE(Stops([&] { db.InTransaction([&] { ran = true; }); }));
  paging->RollbackTrans();
  EXPECT_FALSE(ran);
  EXPECT_EQ(fake.Body(), kDatabaseErrorText);
}

}  // namespace
}  // namespace qv

// Tests of ADO over SQLite: database files and connection strings, the paging statements, variant
// subtypes from declared column types, recordsets, stored-procedure commands and per-thread handles.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/ado.h"
#include "platform/ado_request_reads.h"
#include "platform/ado_statement_forms.h"
#include "platform/errors.h"
#include "platform/row_array.h"
#include "tests/platform/error_of.h"

namespace qv::ado {
namespace {

namespace fs = std::filesystem;

using testing::ErrorOf;

// A data folder of its own for each test, with an open connection to a fresh database.
class AdoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run side by side out of each
    // other's databases.
    folder_ = fs::path(::testing::TempDir()) /
              ("ado_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name, and its tables would make
    // the CREATE TABLE statements fail.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The folder has to be set before Open, which resolves the name shop against it.
    ConfigureDataFolder(folder_.string(), "main");
    connection_ = std::make_shared<Connection>();
    connection_->Open("Provider=SQLOLEDB.1;Server=;database=shop;");
  }
  void TearDown() override {
    // The fixture lets go of its connection first, so that its reference does not keep the
    // database in use while the folder is deleted.
    connection_.reset();
    fs::remove_all(folder_);
  }

  fs::path folder_;
  // Shared because CommandTest gives the same connection to its commands.
  std::shared_ptr<Connection> connection_;
};

TEST_F(AdoTest, DatabaseNamesTheFileInTheDataFolder) {
  EXPECT_EQ(connection_->FilePath(), (folder_ / "shop.db").string());
  EXPECT_TRUE(fs::exists(folder_ / "shop.db"));
  EXPECT_EQ(DatabaseFilePath(""), (folder_ / "main.db").string());
  EXPECT_EQ(DatabaseFilePath("Shop_2-b"), (folder_ / "Shop_2-b.db").string());
  // A name becomes part of a path, so separators, dots, blanks and letters beyond ASCII are
  // refused; without that, "../main" would reach a file outside the data folder. Letters, digits,
  // underscore and hyphen pass, as Shop_2-b shows above.
  for (const char* bad : {"../main", "a/b", "a\\b", "..", "a.b", "a b", "数据"}) {
    EXPECT_EQ(ErrorOf([&] { DatabaseFilePath(bad); }), ErrorCode::ConnectionError) << bad;
  }

  Connection by_default;
  by_default.Open("Provider=SQLOLEDB.1;User ID=;Password=;Database=;");
  EXPECT_EQ(by_default.FilePath(), (folder_ / "main.db").string());

  // The temporary stream is destroyed at the end of the statement, so the text is on disk before
  // Open runs. SQLite itself reads a file's header only at first access, so the error is expected
  // here only because Open touches the content. A failed Open must also leave the connection
  // closed.
  std::ofstream(folder_ / "junk.db") << "this is not a database file, only some text in it";
  Connection junk;
  EXPECT_EQ(ErrorOf([&] { junk.Open("Database=junk;"); }), ErrorCode::ConnectionError);
  EXPECT_FALSE(junk.IsOpen());

  // After Close a statement fails with ConnectionError; it does not quietly open the file again.
  connection_->Close();
  EXPECT_EQ(ErrorOf([&] { connection_->Execute("Select 1"); }), ErrorCode::ConnectionError);
}

TEST_F(AdoTest, PagingStatementsRunOnSqlite) {
  connection_->ExecuteScript(
      "CREATE TABLE [User] (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Number INTEGER);");
  // Number is the id's parity, so the filtered paging case below sees the even ids only.
  for (int id = 1; id <= 50; ++id) {
    connection_->Query("INSERT INTO [User] (Id, Name, Number) VALUES (?, ?, ?)",
                       {Variant(id), Variant(std::to_string(id)), Variant(id % 2)});
  }
  connection_->Execute("Delete From [User] Where Id In (3, 17, 29, 41, 44)");  // 45 rows remain

  const Variant count = connection_->Execute("Select Count(ID) From [User]")->Fields(0);
  // Count has no declared column type, yet its value must come back as a Long.
  EXPECT_EQ(count.type(), VarType::Long);
  EXPECT_EQ(count.CLng(), 45);

  struct Case {
    const char* statement;
    std::vector<int32_t> ids;
  };
  // With 45 rows, skipping the 40 largest ids leaves 6, 5, 4, 2, 1, as 3 was deleted. Among the
  // even ids the first three are 50, 48, 46, so the boundary is 46 and the page is 42, 40, 38,
  // with 44 deleted. Top 60 takes in the whole table, the boundary becomes 1, and no id lies below
  // it.
  const Case cases[] = {
      {"Select Top 20 * From [User] Order By ID Desc",
       {50, 49, 48, 47, 46, 45, 43, 42, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 28}},
      {"Select Top 20 * From [User] Where Id < (Select Min(Id) As TempII From (Select Top 40 [Id] From "
       "[User] Order By Id Desc) As TempTopn) Order By Id Desc",
       {6, 5, 4, 2, 1}},
      {"Select Top 3 * From [User] Where [Number] = 0 And Id <(Select Min(Id) As TempII From (Select Top 3 "
       "ID From [User] Where [Number] = 0 Order By Id Desc) As TempTopn) Order By Id Desc",
       {42, 40, 38}},
      {"Select Top 20 * From [User] Where Id < (Select Min(Id) As TempII From (Select Top 60 [Id] From "
       "[User] Order By Id Desc) As TempTopn) Order By Id Desc",
       {}},
  };
  for (const Case& c : cases) {
    auto rs = connection_->Execute(c.statement);
    std::vector<int32_t> ids;
    // The column is declared as Id and read as ID, so this also relies on field names ignoring
    // case.
    for (; !rs->Eof(); rs->MoveNext()) ids.push_back(rs->Fields("ID").CLng());
    EXPECT_EQ(ids, c.ids) << c.statement;
  }
}

TEST_F(AdoTest, DeclaredTypesGiveVariantSubtypes) {
  // SQLite stores values by storage class and has no boolean, date or money type of its own, so
  // these subtypes can be recovered only from the declared type names.
  connection_->ExecuteScript(
      "CREATE TABLE Typed (i INTEGER, big INT, small SMALLINT, flag BIT, stamp DATETIME, day DATE,"
      " amount MONEY, ratio NUMERIC(18,2), name NVARCHAR(50), code VARCHAR(10), data BLOB, missing INTEGER);");
  const DateValue stamp = MakeDate({2024, 3, 5, 14, 30, 9});
  const DateValue day = MakeDate({2024, 3, 5});
  // One value is bound for each column in order. 5000000000 does not fit 32 bits, the double 12.0
  // goes into a text column, and the currency is held in ten-thousandths, so 123456 means 12.3456.
  connection_->Query("INSERT INTO Typed VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {Variant(7), Variant(5000000000.0), Variant(int16_t(-3)), Variant(true), Variant(stamp),
                      Variant(day), Variant(CurrencyValue{123456}), Variant(2.5), Variant("Tom's 数据"),
                      Variant(12.0), Variant(std::vector<uint8_t>{0, 1, 255}), Variant::Null()});
  auto rs = connection_->Execute(
      "Select i, big, small, flag, stamp, day, amount, ratio, name, code, data, missing, Count(*) As n,"
      " 1.5 As r, 'x' As t From Typed Group By i");

  struct Case {
    const char* field;
    VarType type;
    const char* text;  // CStr of the value, where it has one
  };
  // The declared type does not decide alone: big is declared INT but its value is too large for a
  // Long and reads as a Double, and missing reads as Null. The number put into code comes back as
  // "12.0" because the column's text affinity converted it when stored. The expressions n, r and t
  // have no declared type and follow their stored value.
  const Case cases[] = {
      {"i", VarType::Long, "7"},          {"BIG", VarType::Double, "5000000000"},
      {"small", VarType::Long, "-3"},     {"flag", VarType::Boolean, "True"},
      {"stamp", VarType::Date, nullptr},  {"day", VarType::Date, nullptr},
      {"amount", VarType::Currency, nullptr}, {"ratio", VarType::Double, "2.5"},
      {"name", VarType::String, "Tom's 数据"}, {"code", VarType::String, "12.0"},
      {"data", VarType::Bytes, nullptr},  {"missing", VarType::Null, nullptr},
      {"n", VarType::Long, "1"},          {"r", VarType::Double, "1.5"},
      {"t", VarType::String, "x"},
  };
  for (const Case& c : cases) {
    const Variant v = rs->Fields(c.field);
    EXPECT_EQ(v.type(), c.type) << c.field;
    // The text is compared only when the type matched, so a wrong subtype is reported once and
    // CStr is not asked to convert a value of an unexpected type.
    if (c.text && v.type() == c.type) {
      EXPECT_EQ(v.CStr(), c.text) << c.field;
    }
  }
  // Dates are compared by serial number, which covers the time of day as well as the day.
  EXPECT_DOUBLE_EQ(rs->Fields("stamp").CDate().serial, stamp.serial);
  EXPECT_DOUBLE_EQ(rs->Fields("day").CDate().serial, day.serial);
  EXPECT_EQ(rs->Fields("amount").CCur().scaled, 123456);
  EXPECT_EQ(rs->Fields("data").Bytes(), (std::vector<uint8_t>{0, 1, 255}));

  // GetDate() stores the local time as text that reads back as a date.
  connection_->Execute("Update Typed Set stamp = GetDate()");
  EXPECT_EQ(connection_->Execute("Select stamp From Typed")->Fields(0).type(), VarType::Date);

  EXPECT_EQ(ErrorOf([&] { connection_->Execute("Select * From Missing_Table"); }), ErrorCode::DatabaseError);
  // Query takes a single statement, whereas ExecuteScript accepts several. Silently running the
  // first one would hide the rest from the caller.
  EXPECT_EQ(ErrorOf([&] { connection_->Query("Select 1; Select 2"); }), ErrorCode::DatabaseError);
  // SQLite would run an unbound parameter as NULL, so the mismatch between placeholders and values
  // has to be caught before the statement runs.
  EXPECT_EQ(ErrorOf([&] { connection_->Query("Select ?", {}); }), ErrorCode::DatabaseError);
}

TEST_F(AdoTest, RecordsetCursorAndGetRows) {
  connection_->ExecuteScript("CREATE TABLE T (Id INTEGER, Name TEXT); INSERT INTO T VALUES (1,'a'),(2,'b'),(3,'c');");
  // A fresh recordset already stands on its first row, so fields can be read without a MoveNext.
  auto rs = connection_->Execute("Select Id, Name From T Order By Id");
  EXPECT_FALSE(rs->Eof());
  EXPECT_FALSE(rs->Bof());
  EXPECT_EQ(rs->Fields("NAME").CStr(), "a");
  EXPECT_EQ(ErrorOf([&] { rs->Fields("Nope"); }), ErrorCode::ItemNotFound);
  // The row has two fields, numbered 0 and 1, so 2 is the first index out of range.
  EXPECT_EQ(ErrorOf([&] { rs->Fields(2); }), ErrorCode::ItemNotFound);
  rs->MoveNext();

  const Variant rows = rs->GetRows();  // from the current row on: field, then row
  ASSERT_TRUE(rows.IsRows());
  // The bounds are last indexes, not counts: two fields and the two remaining rows give 1 and 1.
  // At takes the field first, so At(1, 1) is the Name of the row with Id 3.
  EXPECT_EQ(rows.Rows().UBoundField(), 1);
  EXPECT_EQ(rows.Rows().UBoundRow(), 1);
  EXPECT_EQ(rows.Rows().At(0, 0).CLng(), 2);
  EXPECT_EQ(rows.Rows().At(1, 1).CStr(), "c");
  // GetRows has consumed the rows and left the cursor past the end. From there, reading a field or
  // moving on raises NoCurrentRecord, while another GetRows gives Empty without an error.
  EXPECT_TRUE(rs->Eof());
  EXPECT_EQ(ErrorOf([&] { rs->Fields(0); }), ErrorCode::NoCurrentRecord);
  EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), ErrorCode::NoCurrentRecord);
  EXPECT_TRUE(rs->GetRows().IsEmpty());

  auto none = connection_->Execute("Select Id From T Where Id > 9");
  // With no rows both ends are true at once, which is how a caller can tell an empty result from a
  // cursor that has run off the end.
  EXPECT_TRUE(none->Eof());
  EXPECT_TRUE(none->Bof());
  EXPECT_TRUE(none->GetRows().IsEmpty());
  none->Close();
  EXPECT_FALSE(none->IsOpen());
}

class CommandTest : public AdoTest {
 protected:
  // What the test procedure received; shared with the registry, which outlives the fixture.
  struct Recorded {
    // A count of zero shows that a refused value never reached the procedure, which the arguments
    // alone could not tell.
    int calls = 0;
    std::vector<std::pair<std::string, Variant>> arguments;
  };

  void SetUp() override {
    AdoTest::SetUp();
    // The lambda holds its own reference to the record, so the registered procedure stays valid
    // after the fixture is gone. Each test registers the name again with a fresh record, and the
    // counts hold only if the latest registration answers.
    RegisterProcedure("Test_Record", [recorded = recorded_](ProcedureCall& call) {
      ++recorded->calls;
      recorded->arguments = call.arguments;
      // The output has no "@", yet it must land in the parameter "@Total"; the returned 104 goes
      // to the parameter whose direction is adParamReturnValue.
      call.outputs.emplace_back("Total", Variant(99));
      return int32_t{104};
    });
    command_.ActiveConnection = connection_;
    // Registered as Test_Record and called in lower case, so procedure names have to match without
    // regard to case.
    command_.CommandText = "test_record";
    command_.CommandType = adCmdStoredProc;
  }
  void Append(std::string name, int type, int32_t size, Variant value, int direction = adParamInput) {
    // CreateParameter expects the direction before the size. This helper takes them in another
    // order so that the direction can default to input.
    command_.Parameters().Append(command_.CreateParameter(std::move(name), type, direction, size, std::move(value)));
  }
  int Calls() const { return recorded_->calls; }
  Variant Argument(std::string_view name) const {
    // A temporary call is built around the recorded arguments just to use Arg's own name matching,
    // which ignores case and the leading "@". The result is returned by value because the
    // temporary ends with this statement.
    return ProcedureCall{*connection_, recorded_->arguments, {}}.Arg(name);
  }

  std::shared_ptr<Recorded> recorded_ = std::make_shared<Recorded>();
  Command command_;
};

TEST_F(CommandTest, ConvertsInputsCallsAndSetsReturnValue) {
  Append("RETURN_VALUE", adInteger, 4, {}, adParamReturnValue);
  // Four characters fit a size of 4 although they take ten bytes in UTF-8, so the size counts
  // characters here.
  Append("@Client_Name", adVarWChar, 4, Variant("数据库A"));
  Append("@Types", adTinyInt, 0, Variant("2.5"));  // rounds half to even
  // The surrounding blanks must be dropped, and 40000 is beyond 16 bits, so the value has to
  // arrive as a full Long.
  Append("@Seller_Id", adInteger, 0, Variant(" 40000 "));
  Append("@Small", adSmallInt, 0, Variant(-7));
  // The time of day survives even though the type is a date, and month and day need no leading
  // zero.
  Append("@Date_Install", adDBDate, 0, Variant("2024-3-5 10:20"));
  // This parameter works both ways: the procedure receives 12.5, held as 125000 ten-thousandths,
  // and the 99 it hands back replaces the value in the parameter.
  Append("@Total", adCurrency, 0, Variant("12.5"), adParamInputOutput);
  Append("@Rate", adDouble, 0, Variant("0.25"));
  Append("@Paid", adBoolean, 0, Variant("True"));
  // Null has no length or text to check and passes through as Null.
  Append("@Remark", adVarChar, 20, Variant::Null());
  command_.Execute();

  ASSERT_EQ(Calls(), 1);
  EXPECT_EQ(command_.Parameters().Item("return_value")->Value.CLng(), 104);
  EXPECT_EQ(command_.Parameters().Item("@Total")->Value.CLng(), 99);
  // Ten parameters were appended, but the return value is not an argument, so the procedure sees
  // nine.
  EXPECT_EQ(recorded_->arguments.size(), 9u);
  EXPECT_EQ(Argument("client_name").Str(), "数据库A");
  EXPECT_EQ(Argument("Types").CLng(), 2);
  EXPECT_EQ(Argument("Seller_Id").type(), VarType::Long);
  EXPECT_EQ(Argument("Seller_Id").CLng(), 40000);
  EXPECT_EQ(Argument("Small").CLng(), -7);
  EXPECT_EQ(Argument("Date_Install").type(), VarType::Date);
  EXPECT_DOUBLE_EQ(Argument("Date_Install").CDate().serial, MakeDate({2024, 3, 5, 10, 20, 0}).serial);
  EXPECT_EQ(Argument("Total").CCur().scaled, 125000);
  EXPECT_EQ(Argument("Rate").type(), VarType::Double);
  EXPECT_EQ(Argument("Paid").type(), VarType::Boolean);
  EXPECT_TRUE(Argument("Remark").IsNull());
}

TEST_F(CommandTest, RefusesValuesThatDoNotFitTheirParameter) {
  struct Case {
    int type;
    int32_t size;
    Variant value;
    ErrorCode error;
  };
  // The numbers lie outside their type: 256 and -1 for a byte, 40000 above 32767, 3e9 above
  // 2147483647. "12abc" must not be read as 12, "abcd" has one character too many for size 3 and
  // is refused instead of cut, and February has no 30th.
  const Case cases[] = {
      {adTinyInt, 0, Variant(256), ErrorCode::Overflow},
      {adUnsignedTinyInt, 0, Variant(-1), ErrorCode::Overflow},
      {adSmallInt, 0, Variant(40000), ErrorCode::Overflow},
      {adInteger, 0, Variant(3e9), ErrorCode::Overflow},
      {adInteger, 0, Variant("12abc"), ErrorCode::TypeMismatch},
      {adVarWChar, 3, Variant("abcd"), ErrorCode::InvalidProcedureCall},
      {adVarChar, 2, Variant("数据库"), ErrorCode::InvalidProcedureCall},
      {adDBDate, 0, Variant("2024-02-30"), ErrorCode::TypeMismatch},
  };
  for (const Case& c : cases) {
    // A new command for each case keeps the parameter of the previous one from being sent along.
    Command command;
    command.ActiveConnection = connection_;
    command.CommandText = "Test_Record";
    command.CommandType = adCmdStoredProc;
    command.Parameters().Append(command.CreateParameter("@Value", c.type, adParamInput, c.size, c.value));
    EXPECT_EQ(ErrorOf([&] { command.Execute(); }), c.error) << c.type << " " << c.value.Text();
  }
  // Conversion comes before the call, so a refused value leaves the procedure untouched.
  EXPECT_EQ(Calls(), 0);

  command_.CommandText = "No_Such_Procedure";
  EXPECT_EQ(ErrorOf([&] { command_.Execute(); }), ErrorCode::DatabaseError);
}

TEST_F(CommandTest, ProcedureStatementsCallTheProcedure) {
  // A statement that starts with a procedure's name is run as a call, with or without blanks
  // around "=". The doubled quote inside the literal arrives as a single one.
  connection_->Execute("[Test_Record] @Id = 5,@Name='Tom''s'");
  ASSERT_EQ(Calls(), 1);
  EXPECT_EQ(Argument("Id").CLng(), 5);
  EXPECT_EQ(Argument("@name").Str(), "Tom's");

  command_.CommandType = adCmdText;
  command_.CommandText = "Exec Test_Record @Id = 6";
  command_.Execute();
  // The count adds up over both calls, but the recorded arguments are replaced by the latest, so
  // Id is now 6.
  EXPECT_EQ(Calls(), 2);
  EXPECT_EQ(Argument("Id").CLng(), 6);
}

TEST_F(AdoTest, EachThreadHasItsOwnHandleAndTransaction) {
  connection_->ExecuteScript("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);");
  connection_->Execute("Insert Into T (Name) Values ('committed')");
  // Kept to show later that this thread still gets the same handle after another thread has used
  // the connection.
  sqlite3* main_handle = connection_->Handle();

  // Steps the two threads through a fixed order: at 1 the writer's row is inserted but not
  // committed, and at 2 this thread has finished its read and the writer may commit.
  std::atomic<int> step{0};
  sqlite3* writer_handle = nullptr;
  std::thread writer([&] {
    writer_handle = connection_->Handle();
    connection_->BeginTrans();
    connection_->Execute("Insert Into T (Name) Values ('pending')");
    step = 1;
    while (step != 2) std::this_thread::yield();
    connection_->CommitTrans();
    step = 3;
  });
  while (step != 1) std::this_thread::yield();

  // The open write transaction neither blocks nor shows through to this thread's reads.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(connection_->Execute("Select Count(Id) From T")->Fields(0).CLng(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  // This has to come before the join, since the writer spins until it sees 2 and the join would
  // otherwise wait forever.
  step = 2;
  writer.join();
  // The join orders the writer's store to writer_handle before this read, so a plain pointer is
  // enough.
  EXPECT_NE(writer_handle, main_handle);
  EXPECT_EQ(connection_->Handle(), main_handle);
  EXPECT_EQ(connection_->Execute("Select Count(Id) From T")->Fields(0).CLng(), 2);

  // A rolled back transaction leaves nothing behind.
  connection_->BeginTrans();
  connection_->Execute("Insert Into T (Name) Values ('dropped')");
  connection_->RollbackTrans();
  EXPECT_EQ(connection_->Execute("Select Count(Id) From T")->Fields(0).CLng(), 2);
}

// A lookup by a spliced id gives the rows the literal gives, whatever the id column holds.
TEST_F(AdoTest, ALookupByIdFindsWhatTheSplicedNumberFinds) {
  connection_->ExecuteScript(
      "CREATE TABLE N (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO N VALUES (1,'a'),(2,'b');"
      "CREATE TABLE S (Id TEXT, Name TEXT); INSERT INTO S VALUES ('2','text two'),('02','padded');");
  // Joins the first field of the rows found, so an extra match shows up as an extra entry.
  auto names = [&](const std::string& sql) {
    std::string seen;
    for (auto rs = connection_->Execute(sql); !rs->Eof(); rs->MoveNext()) seen += rs->Fields(0).Text() + ";";
    return seen;
  };
  for (int round = 0; round < 2; ++round) {  // the second round runs the kept prepared statements
    // Once the key is bound, the ids 2, 1 and 3 share one statement text. A key left over from the
    // run before would give the wrong name, or a name where no row exists.
    EXPECT_EQ(names("Select [Name] From [N] Where [Id] = 2"), "b;");
    EXPECT_EQ(names("Select [Name] From [N] Where [Id] = 1"), "a;");
    EXPECT_EQ(names("Select [Name] From [N] Where [Id] = 3"), "");
    // S keeps its ids as text. SQLite turns the number into '2' for the comparison, so '02' does
    // not match; a numeric comparison would return "padded" too.
    EXPECT_EQ(names("Select [Name] From [S] Where [Id] = 2"), "text two;");
    EXPECT_EQ(connection_->Execute("Select Count(Id) From [N] Where [Id] = 2")->Fields(0).CLng(), 1);
  }
}

// A statement of a registered shape answers with its form's rows, its literals bound in order.
TEST_F(AdoTest, AStatementOfARegisteredShapeRunsAsItsForm) {
  // The form adds "!" to its first literal, so the result shows that the form ran and not the
  // statement as written.
  RegisterStatementForm("Select ? As [Said], ? As [Next]", "SELECT ?1 || '!' AS [Said], ?2 AS [Next]");
  for (int round = 0; round < 2; ++round) {  // the second round runs the kept prepared statement
    auto rs = connection_->Execute("Select 'it''s' As [Said], '2' As [Next]");
    EXPECT_EQ(rs->Fields("Said").Text(), "it's!");
    EXPECT_EQ(rs->Fields("Next").Text(), "2");
  }
  // Another alias and one literal instead of two make a different shape, so this runs unchanged.
  EXPECT_EQ(connection_->Execute("Select 'x' As [Other]")->Fields(0).Text(), "x");
}

// A whole-table read is answered from the rows the handle kept only while nothing was written: every
// kind of write, on this handle or another, in a transaction or straight on the raw handle, shows,
// and a changed schema gives the columns "*" names now.
TEST_F(AdoTest, AWholeTableReadShowsEveryWriteSinceTheLastRead) {
  connection_->ExecuteScript("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO T VALUES (1,'a'),(2,'b');");
  auto read = [&] {
    std::string seen;
    for (auto rs = connection_->Execute("Select * From [T]"); !rs->Eof(); rs->MoveNext()) {
      // Going by FieldCount brings a column added later into the text, which the schema case
      // depends on.
      for (int field = 0; field < rs->FieldCount(); ++field) seen += rs->Fields(field).Text() + ",";
      seen += ";";
    }
    return seen;
  };
  auto on_another_thread = [&](const char* sql) {
    // Joined at once, so the write is finished when the helper returns; the new thread works
    // through a handle of its own.
    std::thread([&] { connection_->ExecuteScript(sql); }).join();
  };
  EXPECT_EQ(read(), "1,a,;2,b,;");
  EXPECT_EQ(read(), "1,a,;2,b,;");  // a second reader starts at the first row again
  // The cases build on one another and must stay in this order: each expected text is the table
  // left by the writes so far. The delete on the raw handle bypasses Connection, so kept rows
  // cannot be judged by the statements Connection has run.
  const struct {
    const char* what;
    std::function<void()> write;
    const char* then;
  } cases[] = {
      {"this thread", [&] { connection_->Execute("Update [T] Set [Name] = 'x' Where [Id] = 1"); }, "1,x,;2,b,;"},
      {"another thread", [&] { on_another_thread("INSERT INTO T VALUES (3,'c')"); }, "1,x,;2,b,;3,c,;"},
      {"the raw handle", [&] { sqlite3_exec(connection_->Handle(), "DELETE FROM T", nullptr, nullptr, nullptr); }, ""},
      {"the schema", [&] { on_another_thread("ALTER TABLE T ADD COLUMN Extra TEXT; INSERT INTO T VALUES (4,'d','e')"); },
       "4,d,e,;"},
      {"a transaction", [&] {
         connection_->BeginTrans();
         connection_->Execute("Insert Into [T] ([Id], [Name]) Values (5, 'f')");
         // The transaction's own uncommitted row must show here. After the rollback the same read
         // has to lose it again, so rows kept during the transaction may not outlive it.
         EXPECT_EQ(read(), "4,d,e,;5,f,,;");
         connection_->RollbackTrans();
       }, "4,d,e,;"},
  };
  for (const auto& c : cases) {
    c.write();
    EXPECT_EQ(read(), c.then) << c.what;
  }
}

// Inside a request the reads share one state of the database; a write of the request, a transaction
// or the request's end lets the next read see everything committed since, and the request's own
// writes are committed as they run.
TEST_F(AdoTest, TheReadsOfARequestShareOneStateUntilItWritesOrEnds) {
  connection_->ExecuteScript("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO T VALUES (1,'a');");
  // Two different reads are used below, a count and a whole-table read, because both must answer
  // from the same state.
  auto count = [&] { return connection_->Execute("Select Count(ID) From [T]")->Fields(0).Text(); };
  auto whole = [&] { return std::to_string(connection_->Execute("Select * From [T]")->GetRows().Rows().RowCount()); };
  auto insert_elsewhere = [&](int id) {
    // The insert is committed by the time join returns, so a read that misses the row does so
    // because of the shared state and not because of timing.
    std::thread([&] { connection_->ExecuteScript("INSERT INTO T VALUES (" + std::to_string(id) + ",'x')"); }).join();
  };
  {
    // The object's lifetime marks the request; leaving the block ends it.
    const RequestReads request;
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(whole(), "1");
    insert_elsewhere(2);
    EXPECT_EQ(count(), "1");  // the state the request's first read saw
    EXPECT_EQ(whole(), "1");
    connection_->Execute("Insert Into [T] ([Id], [Name]) Values (3, 'y')");
    // Rows 1, 2 and 3: the request's own insert and the one made elsewhere, which was hidden until
    // now. This read also starts the next shared state, so row 4 stays out of the count that
    // follows.
    EXPECT_EQ(count(), "3");  // after its own write, everything committed
    insert_elsewhere(4);
    EXPECT_EQ(count(), "3");
    connection_->BeginTrans();
    // Beginning a transaction gives up the shared state, and row 4 appears.
    EXPECT_EQ(count(), "4");
    connection_->Execute("Insert Into [T] ([Id], [Name]) Values (5, 'z')");
    connection_->RollbackTrans();
    // Row 5 went with the rollback, leaving 1, 2, 3 and 4.
    EXPECT_EQ(whole(), "4");
    connection_->RollbackTrans();  // nothing of the component's to roll back: the shared read goes on
    insert_elsewhere(6);
    EXPECT_EQ(whole(), "4");
  }
  insert_elsewhere(7);
  // Rows 1, 2, 3, 4, 6 and 7. Rows 6 and 7 came from elsewhere, and 5 was rolled back.
  EXPECT_EQ(whole(), "6");  // the request's end released its read
  {
    const RequestReads request;
    EXPECT_EQ(count(), "6");
  }
  // Outside a request every read sees what was committed before it; the request's own write stayed.
  insert_elsewhere(8);
  EXPECT_EQ(count(), "7");
  // Row 3 was written inside the first request, so finding it here shows that the request's end
  // did not roll it back.
  EXPECT_EQ(connection_->Execute("Select [Name] From [T] Where [Id] = 3")->Fields(0).Text(), "y");
}

// A request's shared reads leave its writes, transactions and failing statements working as without
// them, a write is seen at once by others, a scope opened inside another keeps the outer one's state,
// and nothing stays open once the outermost scope ends.
TEST_F(AdoTest, ARequestsReadsLeaveWritesFailuresAndNestedScopesAsTheyWere) {
  connection_->ExecuteScript("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT); INSERT INTO T (Name) VALUES ('a');");
  auto count = [&] { return connection_->Execute("Select Count(Id) From T")->Fields(0).CLng(); };
  auto whole_table = [&] { return connection_->Execute("Select * From [T]")->GetRows().Rows().RowCount(); };
  auto on_another_thread = [&](const std::function<void()>& run) { std::thread(run).join(); };
  auto write_elsewhere = [&] { on_another_thread([&] { connection_->ExecuteScript("INSERT INTO T (Name) VALUES ('b')"); }); };
  {
    const RequestReads request;
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(whole_table(), 1);
    write_elsewhere();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(whole_table(), 1);

    connection_->Execute("Insert Into T (Name) Values ('c')");
    // The other thread has no RequestReads of its own and must count 3 while this request is still
    // open, which it can only do if the insert was committed as it ran.
    int32_t seen_elsewhere = 0;
    on_another_thread([&] { seen_elsewhere = count(); });
    EXPECT_EQ(seen_elsewhere, 3);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(whole_table(), 3);

    connection_->BeginTrans();
    connection_->Execute("Insert Into T (Name) Values ('dropped')");
    connection_->RollbackTrans();
    EXPECT_EQ(count(), 3);
    connection_->BeginTrans();
    connection_->Execute("Insert Into T (Name) Values ('d')");
    connection_->CommitTrans();
    EXPECT_EQ(count(), 4);
    connection_->RollbackTrans();  // only the shared reads are open: nothing to roll back
    // The failure must arrive as an ordinary DatabaseError, and the counts after it show that the
    // request goes on working.
    EXPECT_EQ(ErrorOf([&] { connection_->Execute("Select [Name] From [Missing]"); }), ErrorCode::DatabaseError);
    {
      // The inner scope's end must not release the outer scope's state. If it did, the count after
      // the next write elsewhere would be 5 instead of 4.
      const RequestReads nested;
      EXPECT_EQ(count(), 4);
    }
    write_elsewhere();
    EXPECT_EQ(count(), 4);  // still the outer scope's reads
  }
  // Autocommit is on when no transaction is open on the handle, so this checks directly that the
  // shared read has ended. The fifth row becomes visible with it.
  EXPECT_TRUE(sqlite3_get_autocommit(connection_->Handle()));
  EXPECT_EQ(count(), 5);
  EXPECT_EQ(whole_table(), 5);
}

}  // namespace
}  // namespace qv::ado

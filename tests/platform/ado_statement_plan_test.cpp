// Every statement answers the same whether it runs by its plan or as the plain translated statement:
// the same column names, rows and value kinds. The table runs inside a request's shared read while
// another thread commits after every statement, so a write taken for a read would fail on the stale
// read or keep the write lock that the other thread then waits for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/ado.h"
#include "platform/ado_page_rows.h"
#include "platform/ado_request_reads.h"
#include "platform/ado_statement_forms.h"
#include "platform/sql_dialect.h"

namespace qv::ado {
namespace {

namespace fs = std::filesystem;

// Items with owners, some missing; PlanListed reads the owner's name through a subquery and has the
// row view PlanListedRows; PlanJoined gives a NULL id where the owner is missing, and PlanOverJoined
// reads PlanJoined without a join of its own.
constexpr const char* kSchema =
    "CREATE TABLE [PlanItem] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [OwnerId] INTEGER, [Name] TEXT, [Price] MONEY,"
    "  [Taken] DATETIME);"
    "CREATE TABLE [PlanOwner] ([Id] INTEGER PRIMARY KEY, [Name] TEXT);"
    "CREATE TABLE [PlanLog] ([V] INTEGER);"
    "CREATE VIEW [PlanListed] AS SELECT i.[Id] AS [Id], i.[Name] AS [Name], i.[Price] AS [Price],"
    "  (SELECT o.[Name] FROM [PlanOwner] o WHERE o.[Id] = i.[OwnerId]) AS [OwnerName] FROM [PlanItem] i;"
    "CREATE VIEW [PlanListedRows] AS SELECT i.[Id] AS [Id], i.[Name] AS [Name], i.[Price] AS [Price],"
    "  o.[Name] AS [OwnerName] FROM [PlanItem] i LEFT JOIN [PlanOwner] o ON o.[Id] = i.[OwnerId];"
    "CREATE VIEW [PlanJoined] AS SELECT o.[Id] AS [Id], i.[Name] AS [Name] FROM [PlanItem] i"
    "  LEFT JOIN [PlanOwner] o ON o.[Id] = i.[OwnerId];"
    "CREATE VIEW [PlanOverJoined] AS SELECT [Id], [Name] FROM [PlanJoined];"
    "INSERT INTO [PlanOwner] VALUES (1, 'one'), (2, 'two');"
    "INSERT INTO [PlanItem] ([OwnerId], [Name], [Price], [Taken]) VALUES"
    "  (0, 'a', 1.5, '2026-03-01 10:00:00'), (1, 'b', 2, '2026-03-02 10:00:00'), (2, 'a', NULL, NULL),"
    "  (0, 'c', 3.25, '2026-03-04 10:00:00'), (1, 'a', 4, '2026-03-05 10:00:00'), (2, 'b', 5, NULL),"
    "  (0, 'a', 6, '2026-03-07 10:00:00');";

class StatementPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("plan_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ConfigureDataFolder(folder_.string(), "main");
    connection_ = std::make_shared<Connection>();
    connection_->CommandTimeout = 1;  // a write lock kept by the test's thread fails the other thread's write
    connection_->Open("Database=plans;");
    connection_->ExecuteScript(kSchema);
    RegisterPageRowView("PlanListed", "PlanListedRows");
    RegisterStatementForm("Select [Name] From [PlanItem] Where [Name] = ? Order By [Id]",
                          "SELECT [Name] FROM [PlanItem] WHERE [Name] = ?1 ORDER BY [Id]");
  }
  void TearDown() override {
    connection_.reset();
    fs::remove_all(folder_);
  }

  // The column names, then each row's values, each with its kind.
  static std::vector<std::string> Answer(Recordset& rows) {
    std::string names;
    for (int field = 0; field < rows.FieldCount(); ++field) names += rows.FieldName(field) + "|";
    std::vector<std::string> answer{names};
    for (; !rows.Eof(); rows.MoveNext()) {
      std::string row;
      for (int field = 0; field < rows.FieldCount(); ++field) {
        const Variant value = rows.Fields(field);
        row += std::to_string(static_cast<int>(value.type())) + ":" + value.Text() + "|";
      }
      answer.push_back(row);
    }
    return answer;
  }

  // Another thread's write, committed within the connection's busy timeout.
  void CommitElsewhere() {
    bool committed = false;
    std::thread([&] {
      connection_->ExecuteScript("INSERT INTO [PlanLog] VALUES (0)");
      committed = true;
    }).join();
    EXPECT_TRUE(committed);
  }

  fs::path folder_;
  std::shared_ptr<Connection> connection_;
};

// An earlier page's boundary of the given ids ("Top n" in the inner select), as the lists send it.
std::string LaterPage(const std::string& source, const std::string& where, const std::string& ids) {
  const std::string condition = where.empty() ? "" : where + " And ";
  const std::string inner_where = where.empty() ? "" : " Where " + where;
  return "Select Top 2 * From [" + source + "] Where " + condition + "Id <(Select Min(Id) As TempII From (Select Top " +
         ids + " ID From [" + source + "]" + inner_where + " Order By Id Desc) As TempTopn) Order By Id Desc";
}

TEST_F(StatementPlanTest, EveryStatementAnswersByItsPlanAsThePlainStatementDoes) {
  struct Case {
    std::string statement;
    const char* plan;
  };
  const Case cases[] = {
      {"Select * From [PlanOwner]", "kept whole read"},
      // With-queries: a read joins the request's shared read; a write ends it and keeps no lock.
      {"With n As (Select [Id] From [PlanItem]) Select Count(*) From n", "as it is"},
      {"With n As (Select 5 As v) Insert Into [PlanLog] ([V]) Select v From n", "as it is"},
      {"With n As (Select 5 As v) Delete From [PlanLog] Where [V] In (Select v From n)", "as it is"},
      {"With n As (Select 1 As v) Update [PlanLog] Set [V] = [V] + (Select v From n)", "as it is"},
      // Earlier pages' boundaries: of no ids (in any spelling), of some, of more than there are.
      {LaterPage("PlanItem", "", "00"), "as it is"},
      {LaterPage("PlanItem", "", "0"), "as it is"},
      {LaterPage("PlanItem", "[Name] = 'a'", "00"), "as it is"},
      {LaterPage("PlanListed", "", "00"), "through row view"},
      {LaterPage("PlanListed", "[OwnerName] Is Null", "000"), "through row view"},
      {LaterPage("PlanItem", "", "02"), "boundary as offset"},
      {LaterPage("PlanItem", "[Name] = 'a'", "1"), "boundary as offset"},
      {LaterPage("PlanListed", "[OwnerName] Is Null", "2"), "boundary as offset + through row view"},
      {LaterPage("PlanListed", "", "40"), "boundary as offset + through row view"},
      {"Select Top 3 * From [PlanListed] Order By Id Desc", "through row view"},
      // Counts of a key keep the column name the count gives.
      {"Select Count(ID) From [PlanItem]", "count of rows"},
      {"select count( [id] ) From [PlanListed] Where [OwnerName] Is Null", "count of rows"},
      {"Select Count(Id) From [PlanItem] Where [Id] = 3", "count of rows + key lookup"},
      {"Select Count(ID) From [PlanListed] Where [Id] = 99", "count of rows + key lookup"},
      // A view over a view with an outer join may give NULL ids, as that view does.
      {"Select Count(ID) From [PlanJoined]", "as it is"},
      {"Select Count(ID) From [PlanOverJoined]", "as it is"},
      {"Select Count(ID) From [PlanOverJoined] Where [Name] = 'a'", "as it is"},
      // A registered form and a lookup by key.
      {"Select [Name] From [PlanItem] Where [Name] = 'a' Order By [Id]", "registered form"},
      {"Select [Name], [Price], [Taken] From [PlanItem] Where [Id] = 4", "key lookup"},
      {"Select * From [PlanItem] Where [Name] = 'b' Or [Id] = 4", "as it is"},
  };
  const RequestReads request;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(connection_->PlanOf(c.statement), c.plan);
    const std::vector<std::string> planned = Answer(*connection_->Execute(c.statement));
    const std::vector<std::string> plain = Answer(*connection_->Query(sql::Translate(c.statement, nullptr)->sqlite));
    EXPECT_EQ(planned, plain);
    CommitElsewhere();
  }
}

}  // namespace
}  // namespace qv::ado

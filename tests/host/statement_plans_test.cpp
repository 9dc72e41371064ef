// The statements the list, search and statistics pages send run in the forms made for them: each
// statement a page sends over HTTP, with the plan it runs by (ado_statement_plan.h), against the table
// of what each should take. A registered form or row view that stopped matching would leave the pages
// right and slow; here it changes a plan in the table.
#include <mutex>
#include <string>
#include <vector>

#include "frame/database.h"
#include "tests/host/test_host.h"

namespace qv {
namespace {

using testing::SignedInAs;
using testing::SignedInHost;

// Seeds a host of its own with 21 rows for each list, requests the pages one after another as a
// signed-in administrator, and compares the statements each request sent, prefixed with their
// plans, with a table of literal expectations. SentBy does the capture: it hooks DataBase for the
// length of one request, then asks the test's own connection for the plan of each statement. The
// free functions below the class build the expected strings, so a change in a page's SQL, even in
// letter case or spacing, has to be made there too. The requests share one host and its caches, so
// their order counts.
class StatementPlansTest : public SignedInHost<StatementPlansTest> {
 protected:
  // Two pages of every list (the lists show 20 rows), a month of orders dispatched and sales.
  static void SetUpTestSuite() {
    // The rows go in before the host starts serving, so no page can have cached a table that was
    // still being filled.
    StartSignedIn("plans", SignedInAs::kAdministrator, [](ado::Connection& db) {
      testing::Seed seed(db);
      const int32_t stock = seed.Stock({.coding = "K1", .name = "一号库"});
      seed.Stock({.coding = "K2", .name = "二号库"});
      // 21 is the smallest count that gives a second page at 20 rows a page. The index goes into
      // the names so that a search picks out part of the rows: 客户1 matches clients 1 and 10 to 19.
      for (int i = 1; i <= 21; ++i) {
        const std::string n = std::to_string(i);
        const int32_t seller = seed.Seller({.name = "销售" + n});
        const int32_t man = seed.MaintenanceMan({.name = "维修" + n});
        const int32_t client = seed.Client({.name = "客户" + n, .address = "北街" + n + "号", .tel = "555" + n});
        seed.Provider({.name = "供应" + n});
        const int32_t maintain = seed.MaintainCode({.name = "维修码" + n, .coding = "M" + n});
        seed.FailCode({.name = "故障码" + n, .coding = "F" + n});
        const int32_t sort = seed.Sort({.name = "类" + n});
        const int32_t product = seed.Product({.name = "产品" + n, .sort = sort});
        seed.OnHand({.product = "产品" + n, .stock = stock, .number = i});
        // 1 + i % 9 keeps the day within 1 to 9, so one digit completes "2026-06-0": i = 8 gives
        // 09, i = 9 gives 01 and i = 21 gives 04.
        const int32_t sale = seed.Sale({.coding = "QLT" + n,
                                        .seller = seller,
                                        .stock = stock,
                                        .client_name = "客户" + n,
                                        .add_date = "2026-06-0" + std::to_string(1 + i % 9) + " 10:00:00"});
        seed.SaleProduct({.sale = sale, .product = "产品" + n, .stock = stock});
        // The target is the id after K1's, which is K2 as long as the two stocks are seeded one
        // right after the other.
        seed.Transfer(
            {.coding = "QLT9" + n, .from_stock = stock, .to_stock = stock + 1, .add_date = "2026-06-01 10:00:00"});
        // States run through 0 to 3, so the New, Service and End lists all find rows: 5, 11 and 5
        // of the 21 orders.
        const int32_t order =
            seed.JobOrder({.client = client,
                           .seller = seller,
                           .type = 1 + i % 2,
                           .state = i % 4,
                           .date_order = "2026-06-0" + std::to_string(1 + i % 9) + " 10:00:00",
                           .maintenance_man = Variant(man),
                           .date_expedite = Variant("2026-06-0" + std::to_string(1 + i % 9) + " 11:00:00"),
                           .maintain_code = Variant(maintain)});
        seed.JobOrderProduct({.order = order, .product = product});
      }
    });
  }

  // The statements the page sends, each after the plan it runs by.
  std::vector<std::string> SentBy(const std::string& target, const std::string& form) {
    // The host calls the recorder on a thread of its own while the test waits for the answer, so
    // the list it fills is guarded.
    std::mutex mutex;
    std::vector<std::string> statements;
    // The recorder holds references to this call's locals, so it has to be taken off before they
    // go out of scope. Signing in happened earlier, in SetUp, and leaves nothing in the list.
    DataBase::SetStatementRecorder([&](const std::string& statement) {
      const std::lock_guard lock(mutex);
      statements.push_back(statement);
    });
    // An empty form means a GET. Otherwise the form is sent as it stands, so its values must
    // already be percent-encoded in code page 936.
    const auto answer = form.empty() ? browser_.Get(target) : browser_.PostBody(target, form);
    // Taken off before the plans are asked for, so that nothing run on the way to a plan can join
    // the list or wait on the lock held below.
    DataBase::SetStatementRecorder(nullptr);
    // Not fatal: a failed page is reported with its address and the rest of the table still runs.
    EXPECT_TRUE(answer && answer->status == 200) << target;
    std::vector<std::string> sent;
    const std::lock_guard lock(mutex);
    for (const std::string& statement : statements) sent.push_back(database_->PlanOf(statement) + ": " + statement);
    return sent;
  }
};

// A list's count and its page, as every list sends them: the first page, or the second after the
// boundary of the first.
std::vector<std::string> ListOf(const std::string& source, const std::string& page_plan, bool second_page) {
  const std::string from = "Select Top 20 * From [" + source + "]";
  // With ids 1 to 21, the inner Top 20 takes 21 down to 2, Min gives 2, and Id < 2 leaves row 1
  // for the second page. The first page says "Order By ID" and the second "Order By Id"; the
  // comparison is exact, so both spellings matter.
  const std::string page = second_page
                               ? from + " Where Id < (Select Min(Id) As TempII From (Select Top 20 [Id] From [" +
                                     source + "] Order By Id Desc) As TempTopn) Order By Id Desc"
                               : from + " Order By ID Desc";
  return {"count of rows: Select Count(ID) From [" + source + "]", page_plan + ": " + page};
}
std::vector<std::string> FirstPage(const std::string& source, const std::string& plan = "as it is") {
  return ListOf(source, plan, false);
}
// The order list passes a plan of its own here, because its rows also go through the row view.
std::vector<std::string> SecondPage(const std::string& source, const std::string& plan = "boundary as offset") {
  return ListOf(source, plan, true);
}
// The first list is taken by value and extended as a copy, so the lookup_cache passed in stays as
// it was.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The job order list under a condition: its count, and its first page through the row view.
std::vector<std::string> OrdersWhere(const std::string& condition) {
  // The condition is pasted into both statements unchanged, so it must match the page's own text
  // to the space.
  return {"count of rows: Select Count(ID) From [OrderList] Where " + condition,
          "through row view: Select Top 20 * From [OrderList] Where " + condition + " Order By ID Desc"};
}
// Goes from the orders through their services to the clients whose column contains the text. The
// '\\' is a single backslash in the statement. The text is not escaped here, so pass it without
// quotes or wildcards.
std::string ClientsLike(const std::string& column, const std::string& text) {
  return "[Id] In (Select [Id] From [Order_Service] Where [ClientId] In (Select [Id] From [Client_Main] Where [" +
         column + "] Like '%" + text + "%' Escape '\\'))";
}

// Whole vectors are compared, so a statement that is missing, extra or sent in another order fails
// a page just as a changed plan does.
TEST_F(StatementPlansTest, EveryStatementOfTheListSearchAndStatisticsPagesTakesItsForm) {
  // The job order pages load the lookup cache once, reading each table's columns as they are.
  const std::vector<std::string> lookup_cache = {
      "as it is: Select [Id],[Name],[SortId],[Type] From [Product_Sort]",
      "as it is: Select [Id],[SortId],[Order_Info],[FailCode_Id],[MaintainTerm] From [Product_SortConfig]",
      "as it is: Select [Id],[Name],[SortId] From [Product_Product]",
      "as it is: Select [Id],[Name],[SellerId],[MaintenanceManId] From [Client_Main]",
      "as it is: Select [Id],[Name] From [Seller]",
      "as it is: Select [Id],[Name],[Maintain_Id] From [FailCode]",
      "as it is: Select [Id],[Name] From [MaintenanceMan]",
      "as it is: Select [Id],[Name] From [MaintainCode]"};
  // The rows run from top to bottom. /JobOrder.asp must stay ahead of the other order pages, since
  // its row expects the eight lookup reads; with another order page first, the reads would turn up
  // there instead.
  const struct {
    std::string target, form;
    // Listed in sending order. The search for 2026-06-02 expects a range that ends before
    // 2026-06-03, which takes in an order placed at 10:00:00 that day.
    std::vector<std::string> sends;
  } pages[] = {
      {"/Client.asp", "", FirstPage("Client_Main")},
      {"/Client.asp?page=2", "", SecondPage("Client_Main")},
      {"/Client.asp?Name=" + UrlEncodeCp936("客户1"),
       "",
       {"count of rows: Select Count(ID) From [Client_Main] Where [Name] Like '%客户1%' Escape '\\'",
        "as it is: Select Top 20 * From [Client_Main] Where [Name] Like '%客户1%' Escape '\\' Order By ID Desc"}},
      {"/Seller.asp?page=2", "", SecondPage("Seller")},
      {"/MaintenanceMan.asp?page=2", "", SecondPage("MaintenanceMan")},
      {"/Provider.asp?page=2", "", SecondPage("Provider_Main")},
      {"/MaintainCode.asp?page=2", "", SecondPage("MaintainCode")},
      {"/FailCode.asp?page=2", "", Joined(SecondPage("FailCode"), {"kept whole read: Select * From [MaintainCode]"})},
      {"/ProductSort.asp?page=2", "", SecondPage("Product_Sort")},
      {"/Product.asp?page=2", "",
       Joined(SecondPage("Product_Product"), {"kept whole read: Select * From [Product_Sort]"})},
      {"/Purchase.Asp", "", FirstPage("VIEW_PurchaseOrder")},
      {"/Vendition.Asp?page=2", "", SecondPage("Vendition_Order")},
      {"/Prepare.Asp?page=2", "", SecondPage("PrepareShow")},
      {"/ProductStock.asp?page=2", "", SecondPage("Stock_Product")},
      {"/ProductStock.asp?Action=QueryStock",
       "ProductName=" + UrlEncodeCp936("产品1") + "&StockName=",
       {"count of rows: Select Count(ID) From [Stock_Product] Where CHARINDEX ('产品1',ProductName) > 0",
        "as it is: Select Top 20 * From [Stock_Product] Where CHARINDEX ('产品1',ProductName) > 0 Order By ID Desc"}},
      {"/JobOrder.asp", "", Joined(lookup_cache, FirstPage("OrderList", "through row view"))},
      {"/JobOrder.asp?page=2", "", SecondPage("OrderList", "boundary as offset + through row view")},
      {"/JobOrder.asp?Show=New", "", OrdersWhere("[State] = 0")},
      {"/JobOrder.asp?Show=Service", "", OrdersWhere("[State] In (1,2)")},
      {"/JobOrder.asp?Show=End", "", OrdersWhere("[State] = 3")},
      {"/JobOrder.asp?Name=" + UrlEncodeCp936("客户1"), "", OrdersWhere(ClientsLike("Name", "客户1"))},
      {"/JobOrder.asp?Address=" + UrlEncodeCp936("北街2号"), "", OrdersWhere(ClientsLike("Address", "北街2号"))},
      {"/JobOrder.asp?Tel=5553", "", OrdersWhere(ClientsLike("Tel", "5553"))},
      {"/JobOrder.asp?AddDate=2026-06-02", "",
       OrdersWhere("[Date_Order] >= '2026-06-02' And [Date_Order] < '2026-06-03'")},
      {"/JobOrder.asp?OrderType=" + UrlEncodeCp936("维修") + "&page=2",
       "",
       {"count of rows: Select Count(ID) From [OrderList] Where [TypeName] = '维修'",
        "boundary as offset + through row view: Select Top 20 * From [OrderList] Where [TypeName] = '维修' And Id "
        "<(Select Min(Id) As TempII From (Select Top 20 ID From [OrderList] Where [TypeName] = '维修' Order By Id "
        "Desc) As TempTopn) Order By Id Desc"}},
      {"/Statistics.asp",
       "StartDate=2026-06-01&EndDate=2026-06-30",
       {"registered form: Select * From [Seller_Success] Where [Sdate] Between '2026-06-01' And '2026-06-30' Or "
        "[Mdate] Between '2026-06-01' And '2026-06-30'",
        "as it is: Select * From [Order_Number] Where [OrderDAte] Between '2026-06-01' And '2026-06-30'",
        "registered form: Select [ManName],Sum([OrderNum]) From [Order_Number] Where [OrderDAte] Between "
        "'2026-06-01' And '2026-06-30' Group By [ManName]"}},
      {"/User.asp", "", FirstPage("User")},
  };
  for (const auto& page : pages) EXPECT_EQ(SentBy(page.target, page.form), page.sends) << page.target;
}

}  // namespace
}  // namespace qv

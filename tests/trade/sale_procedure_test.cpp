// Sales on SQLite: Vendition_Add through the real procedure Vendition_Insert (stock lowered on success;
// a list the stock does not cover, also through two rows of one product, refused with nothing
// stored; concurrent sales of the same stock), the verdict for each answer of the procedure and the
// parameters it receives, the paid state, and the show operation.
#include <atomic>
#include <thread>

#include "platform/row_array.h"
#include "tests/trade/document_fixture.h"
#include "trade/document_procedure.h"
#include "trade/vendition.h"

namespace qv {
namespace {

constexpr const char* kPage = "Vendition.Asp";

class SaleTest : public testing::DocumentTest {
 protected:
  // Every expected quantity in the tests rests on this opening stock: 5 televisions and 2
  // refrigerators in the first stock, 9 washing machines in the second. Changing a figure here
  // changes which lists are covered.
  SaleTest() {
    store = AddStock("一号库");
    other_store = AddStock("二号库");
    seller = AddSeller("王销售");
    Hold("电视机", store, 5, 1200);
    Hold("冰箱", store, 2, 2000);
    Hold("洗衣机", other_store, 9);
  }
  // A sale filled as the hosting page fills it from a valid form.
  void Fill(Vendition& sale, const std::string& list) {
    sale.FileNames(kPage);
    // The digits are the day 20261227 and 34215250 milliseconds, which is 09:30:15.250. The time
    // in the number is independent of the sale's date below.
    sale.Vendition_Coding("QLT2026122734215250");
    sale.Vendition_Date("2026-12-27 10:30:00");
    sale.Vendition_Client("甲公司");
    sale.Vendition_StockID(Variant(std::to_string(store)));
    sale.Vendition_SellerID(Variant(std::to_string(seller)));
    sale.Vendition_State("2");
    sale.Vendition_Remark("送货上门");
    // Taken as given and not checked against the rows: the first test's amounts add up to 2400 +
    // 2000 + 3600 = 8000, yet 6000.5 is stored.
    sale.Vendition_Total("6000.5");
    sale.Vendition_PayMode("1");
    sale.Vendition_ProductList(Variant(list));
  }
  // Assigned by the constructor when the rows are created. Fill reads store and seller, so tests
  // should use these ids instead of fixed numbers.
  int32_t store = 0, other_store = 0, seller = 0;
};

TEST_F(SaleTest, ASaleTheStockCoversIsStoredWithItsRowsAndLowersTheStock) {
  Vendition sale;
  // The two television rows ask for 2 + 3 = 5, exactly what is on hand, so this is the largest
  // sale that still goes through.
  Fill(sale, List({{"电视机", "1200", "2", "2400", "a"}, {"冰箱", "2000", "1", "2000", ""}, {"电视机", "1200", "3", "3600", ""}}));
  EXPECT_EQ(AlertOf([&] { sale.Vendition_Add(); }), Saved(kPage, "添加成功!"));
  // Sold down to 0, the row stays for the zero-stock list.
  EXPECT_EQ(OnHand("电视机", store), 0);
  EXPECT_EQ(OnHand("冰箱", store), 1);
  EXPECT_EQ(OnHand("洗衣机", other_store), 9);

  // Fields are read by position, so this also fixes the column order of the view. State 2 and pay
  // mode 1 come back as their texts.
  auto order = temp.connection->Query("SELECT * FROM [Vendition_Order]");
  ASSERT_FALSE(order->Eof());
  EXPECT_EQ(order->Fields(1).Text(), "QLT2026122734215250");
  EXPECT_EQ(order->Fields(2).Text(), "王销售");
  EXPECT_EQ(order->Fields(3).Text(), "一号库");
  EXPECT_EQ(order->Fields(4).Text(), "甲公司");
  EXPECT_EQ(order->Fields(5).Text(), "6000.5");
  EXPECT_EQ(order->Fields(6).Text(), "未付款");
  EXPECT_EQ(order->Fields(7).Text(), "现金");
  EXPECT_EQ(order->Fields(8).Text(), "2026-12-27");  // the day, without the time
  EXPECT_EQ(order->Fields(9).Text(), "送货上门");
  const int32_t id = order->Fields(0).CLng();

  // Ordering by the row's id returns the products in the order of the list, which the row indexes
  // below depend on.
  auto rows = temp.connection->Query("SELECT * FROM [Vendition_Product] WHERE [OrderId] = ? ORDER BY [Id]", {Variant(id)});
  const Variant all = rows->GetRows();
  ASSERT_TRUE(all.IsRows());
  const RowArray& products = all.Rows();
  ASSERT_EQ(products.RowCount(), 3);
  EXPECT_EQ(products.At(2, 0).Text(), "电视机");
  EXPECT_EQ(products.At(3, 0).Text(), "2");
  EXPECT_EQ(products.At(4, 0).Text(), "1200");
  EXPECT_EQ(products.At(5, 0).Text(), "2400");
  EXPECT_EQ(products.At(7, 0).Text(), "a");
  // The third row keeps its own quantity of 3. Rows of one product are added up to check the stock
  // but stored separately.
  EXPECT_EQ(products.At(3, 2).Text(), "3");
}

TEST_F(SaleTest, AListTheStockDoesNotCoverIsRefusedAndNothingIsStored) {
  const struct {
    const char* why;
    std::string list;
  } cases[] = {
      // Each row alone is covered; together they ask for 6 of the 5 on hand.
      {"two rows of one product", List({{"电视机", "1", "3", "3", ""}, {"电视机", "1", "3", "3", ""}})},
      {"one product short", List({{"冰箱", "1", "1", "1", ""}, {"电视机", "1", "6", "6", ""}})},
      {"held in another stock only", List({{"洗衣机", "1", "1", "1", ""}})},
      {"held nowhere", List({{"空调", "1", "1", "1", ""}})},
      // Products are found by name without regard to case, so a case variant asks for the same stock.
      {"a case variant of a name", List({{"TV", "1", "1", "1", ""}, {"tv", "1", "1", "1", ""}})},
  };
  // One unit is held under the upper-case name, so "TV" and "tv" together ask for 2 of 1. Were
  // they counted as two products, the first row would look covered.
  Hold("TV", store, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Vendition sale;
    Fill(sale, c.list);
    EXPECT_EQ(AlertOf([&] { sale.Vendition_Add(); }), To(kPage, kOutOfStockMessage));
    // All cases share one database, which works because a refusal leaves no trace. In the second
    // case the refrigerator row comes first and is covered, yet its stock must stay at 2.
    EXPECT_EQ(Rows("Finance_Vendition_Order"), 0);
    EXPECT_EQ(Rows("Vendition_Product"), 0);
    EXPECT_EQ(OnHand("电视机", store), 5);
    EXPECT_EQ(OnHand("冰箱", store), 2);
    EXPECT_EQ(OnHand("TV", store), 1);
  }
}

TEST_F(SaleTest, ValuesThatFailTheirParameterAnswerTheDatabaseErrorTextAndStoreNothing) {
  // The first price is 10^15, while the currency type ends near 9.22 * 10^14, so it fails before
  // it can be stored. A quantity must be at least 1; a negative one would otherwise raise the
  // stock.
  const struct {
    const char* why;
    const char* state;
    std::string list;
  } cases[] = {
      {"a price beyond the currency range", "2", List({{"电视机", "1000000000000000", "1", "1", ""}})},
      {"a malformed list", "2", "电视机"},
      {"a quantity of zero", "2", List({{"电视机", "1", "0", "0", ""}})},
      {"a negative quantity", "2", List({{"电视机", "1", "-1", "-1", ""}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Vendition sale;
    Fill(sale, c.list);
    sale.Vendition_State(c.state);
    // As every write's database failure: the text, then the stop (a purchase answers the same).
    EXPECT_EQ(AlertOf([&] { sale.Vendition_Add(); }), kDatabaseErrorText);
    EXPECT_EQ(Rows("Finance_Vendition_Order"), 0);
    EXPECT_EQ(OnHand("电视机", store), 5);
  }
}

TEST_F(SaleTest, OnlyTheOutOfStockAnswerIsARefusalAndTheParametersComeInTheirOrder) {
  // Of these only 101 and 110 have a text of their own. The others, negative ones included, count
  // as success, so a new refusal code in the procedure needs its own case in the caller as well.
  for (const int32_t answer : {0, 1, -1, 5, 101, 110}) {
    SCOPED_TRACE(answer);
    std::vector<std::pair<std::string, Variant>> received;
    // Takes the place of the real procedure while it is in scope, one per answer. The arguments
    // are copied out because they are checked after the call has ended, and received is declared
    // first so that it outlives the callback.
    testing::ProcedureStandIn stand_in("Vendition_Insert", [&](ado::ProcedureCall& call) {
      received = call.arguments;
      return answer;
    });
    Vendition sale;
    // The literals are split because a hex escape takes every hex digit that follows: "\x1F1"
    // would be read as one escape. The text has four separators, so five fields with an empty
    // remark.
    Fill(sale, "a\x1F" "1\x1F" "1\x1F" "1\x1F");
    // A number stored already is answered as what it is, a sale stored before: leading to the list.
    const std::string expected = answer == 101   ? To(kPage, kOutOfStockMessage)
                                 : answer == 110 ? Saved(kPage, "单据编号已存在,请勿重复提交!")
                                                 : Saved(kPage, "添加成功!");
    EXPECT_EQ(AlertOf([&] { sale.Vendition_Add(); }), expected);
    const std::vector<std::string> names = {"Coding", "ClientName", "StockId", "SellerId", "Total",
                                            "State",  "Payment",    "AddDate", "Remark",   "ProductList"};
    ASSERT_EQ(received.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(received[i].first, names[i]);
    // The form's texts must arrive converted: ids as Long, the total as Currency, the state as
    // Integer and the date as Date. The names arrive without the "@" that the caller writes.
    EXPECT_EQ(received[2].second.type(), VarType::Long);
    EXPECT_EQ(received[4].second.type(), VarType::Currency);
    EXPECT_EQ(received[5].second.type(), VarType::Integer);
    EXPECT_EQ(received[7].second.type(), VarType::Date);
  }
}

// A clerk's sale of the list, under the given document number.
int32_t Sell(const std::shared_ptr<ado::Connection>& connection, int32_t store, int32_t seller,
             const std::string& coding, const std::string& list) {
  // Goes past Vendition straight to the procedure, so the raw answer comes back instead of an
  // alert. Threads share the connection, but CallDocumentProcedure makes a new command for each
  // call.
  return CallDocumentProcedure(connection, "Vendition_Insert",
                               {{"@Coding", ado::adVarWChar, 20, Variant(coding)},
                                {"@ClientName", ado::adVarWChar, 300, Variant("")},
                                {"@StockId", ado::adInteger, 0, Variant(store)},
                                {"@SellerId", ado::adInteger, 0, Variant(seller)},
                                {"@Total", ado::adCurrency, 0, Variant("1")},
                                {"@State", ado::adTinyInt, 0, Variant("2")},
                                {"@Payment", ado::adTinyInt, 0, Variant("1")},
                                {"@AddDate", ado::adDBDate, 0, Variant("2026-12-27")},
                                {"@Remark", ado::adVarWChar, 300, Variant("")},
                                {"@ProductList", ado::adVarWChar, 8000, Variant(list)}});
}

TEST_F(SaleTest, ConcurrentSalesOfOneStockSellNoMoreThanItHolds) {
  const std::string one_television = List({{"电视机", "1", "1", "1", ""}});
  std::atomic<int> stored = 0, refused = 0;
  std::vector<std::thread> clerks;
  for (int i = 0; i < 8; ++i) {
    // The index is captured by value because the loop goes on changing it while the thread runs.
    // It also gives each sale its own number, so none can be answered as a duplicate.
    clerks.emplace_back([&, i] {
      const int32_t answer = Sell(temp.connection, store, seller, "QLT" + std::to_string(i), one_television);
      (answer == 0 ? stored : refused) += 1;
    });
  }
  // Every thread must have ended before the counters and the tables are read, and before the
  // captured locals go away.
  for (std::thread& clerk : clerks) clerk.join();
  // Eight clerks ask for one television each and 5 are on hand, so 5 succeed and 3 are refused. If
  // checking and lowering the stock could interleave, more than 5 would be stored.
  EXPECT_EQ(stored, 5);
  EXPECT_EQ(refused, 3);
  EXPECT_EQ(OnHand("电视机", store), 0);
  EXPECT_EQ(Rows("Finance_Vendition_Order"), 5);
}

TEST_F(SaleTest, ConcurrentPostsOfOneDocumentNumberStoreOneSale) {
  const std::string one_television = List({{"电视机", "1", "1", "1", ""}});
  std::atomic<int> stored = 0, doubled = 0, other = 0;
  std::vector<std::thread> posts;
  for (int i = 0; i < 4; ++i) {
    posts.emplace_back([&] {
      // Four posts need at most 4 of the 5 televisions, so a shortage cannot explain a refusal.
      // Only the shared number can, which is why each of the other three must answer 110.
      const int32_t answer = Sell(temp.connection, store, seller, "QLT7", one_television);
      (answer == 0 ? stored : answer == 110 ? doubled : other) += 1;
    });
  }
  for (std::thread& post : posts) post.join();
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(doubled, 3);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(OnHand("电视机", store), 4);
  EXPECT_EQ(Rows("Finance_Vendition_Order"), 1);
}

class PaidStateTest : public SaleTest {
 protected:
  PaidStateTest() {
    Vendition sale;
    Fill(sale, List({{"冰箱", "2000", "1", "2000", ""}}));
    // The add ends in a stop even when it succeeds; Stops absorbs it so that the constructor can
    // go on to read the new id.
    testing::Stops([&] { sale.Vendition_Add(); });
    id = std::to_string(Column("SELECT MAX([Id]) FROM [Finance_Vendition_Order]").CLng());
  }
  // Asks the view anew on each call, so a test sees the stored state and not what a Vendition
  // object remembers.
  std::string State() { return Column("SELECT [StateName] FROM [Vendition_Order] WHERE [Id] = ?", {Variant(id)}).Text(); }
  std::string id;
};

TEST_F(PaidStateTest, ChangeStateMarksTheSalePaidAndAnswersTheSameWhenItIsPaidAlready) {
  ASSERT_EQ(State(), "未付款");
  // A new object each time, as with two separate requests. The second finds the sale already paid
  // and must give the same answer.
  for (int time = 0; time < 2; ++time) {
    Vendition sale;
    sale.FileNames(kPage);
    sale.Vendition_ID(Variant(id));
    EXPECT_EQ(AlertOf([&] { sale.ChangeState(); }), To(kPage, "支付状态已改变!"));
    EXPECT_EQ(State(), "已付款");
  }
}

TEST_F(PaidStateTest, AnIdThatNamesNoSaleIsNotFoundAndChangesNothing) {
  Vendition sale;
  sale.FileNames(kPage);
  // A well-formed id, so the setter accepts it and the refusal comes from looking for the sale.
  sale.Vendition_ID("999");
  EXPECT_EQ(AlertOf([&] { sale.ChangeState(); }), Back("销售单不存在!"));
  EXPECT_EQ(AlertOf([&] { sale.ShowVendition(); }), Back("销售单不存在!"));
  EXPECT_EQ(State(), "未付款");
}

TEST_F(PaidStateTest, ShowLoadsTheViewsTextsAndTheRowsOrNoRows) {
  Vendition sale;
  sale.Vendition_ID(Variant(id));
  sale.ShowVendition();
  EXPECT_EQ(sale.Vendition_ID().Text(), id);
  EXPECT_EQ(sale.Vendition_SellerID().Text(), "王销售");
  EXPECT_EQ(sale.Vendition_StockID().Text(), "一号库");
  EXPECT_EQ(sale.Vendition_State().Text(), "未付款");
  EXPECT_EQ(sale.Vendition_PayMode().Text(), "现金");
  EXPECT_EQ(sale.Vendition_Total().Text(), "6000.5");
  ASSERT_TRUE(sale.Arr_OrderProduct.IsRows());
  EXPECT_EQ(sale.Arr_OrderProduct.Rows().At(2, 0).Text(), "冰箱");

  // A sale whose seller and stock are gone still shows; a sale without rows has none.
  Run("DELETE FROM [Vendition_Product]");
  Run("DELETE FROM [Seller]");
  Vendition bare;
  bare.Vendition_ID(Variant(id));
  bare.ShowVendition();
  EXPECT_EQ(bare.Vendition_SellerID().Text(), "");
  // Without rows the property is Empty, not an array of length zero, so callers must ask IsRows
  // before they use Rows.
  EXPECT_TRUE(bare.Arr_OrderProduct.IsEmpty());
}

}  // namespace
}  // namespace qv

// The purchase procedure on SQLite, called as statement text: a purchase creates the stock rows, a
// later one raises them (names found without regard to case, two rows of one product summed) with
// the last price and time; every refusal stores nothing. Also the product list text's parsing.
#include "database/trade_answers.h"
#include "database/trade_product_rows.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "tests/platform/error_of.h"
#include "tests/trade/document_fixture.h"

namespace qv {
namespace {

using database::ProductRowShape;

// Runs [Insert_PurchaseOrder] as statement text against a temporary database and reads the tables
// back to see what it stored. The fixture seeds one provider and one stock, and Statement builds a
// call naming them or whatever ids a test passes. Bad input is expected to raise an error, while a
// document number already stored comes back as a return value, so the tests check the two in
// different ways. The last test needs no database and works on packed list texts alone.
class PurchaseProcedureTest : public testing::DocumentTest {
 protected:
  PurchaseProcedureTest() {
    provider = seed.Provider({.name = "华通"});
    stock = AddStock("东仓");
  }
  // The statement PurchaseAdd builds, with the list's apostrophes doubled; each has a number of its own.
  std::string Statement(const std::string& list, int32_t stock_id, int32_t provider_id, const char* date = "2026-1-2") {
    // The counter moves on with every statement built, run or not. Without it a second purchase
    // would be answered as an already stored number and leave the stock as it was.
    return "[Insert_PurchaseOrder] @Coding='QLT" + std::to_string(++numbered) +
           "',@ProviderID=" + std::to_string(provider_id) + ",@StockID=" + std::to_string(stock_id) +
           ",@Total=9,@PayMode=1,@OrderDate='" + date + "',@Remark='',@ProductList='" + ReplaceAll(list, "'", "''") +
           "'";
  }
  void Purchase(const std::string& list) { temp.connection->Execute(Statement(list, stock, provider)); }
  int32_t provider = 0, stock = 0, numbered = 0;
};

TEST_F(PurchaseProcedureTest, APurchaseCreatesThenRaisesTheRowsWithTheLastPriceAndTime) {
  Purchase(List({{"TV", "100", "2", "200", ""}}));
  // Both spellings belong to the TV row of the first purchase, so its quantity goes from 2 to 2 +
  // 1 + 4 = 7.
  Purchase(List({{"tv", "90", "1", "90", ""}, {"Tv", "80", "4", "320", ""}, {"遥控器", "5", "7", "35", ""}}));
  EXPECT_EQ(Rows("Stock_OnHand"), 2);
  EXPECT_EQ(OnHand("TV", stock), 7);
  EXPECT_EQ(OnHand("遥控器", stock), 7);
  // The later of the two rows sets the price, 80 and not 90, and the name keeps the spelling it
  // was first stored with.
  EXPECT_EQ(Column("SELECT [ProductName] || '|' || [LastPrice] FROM [Stock_Product] WHERE [ProductName] = 'TV'").Text(),
            "TV|80");
  EXPECT_TRUE(Column("SELECT [LastDate] FROM [Stock_Product] WHERE [ProductName] = 'TV'").type() == VarType::Date);
  EXPECT_EQ(Rows("Finance_Purchase_Order"), 2);
  // Product rows are kept as listed, not summed: one from the first purchase and three from the
  // second.
  EXPECT_EQ(Rows("Finance_Purchase_Product"), 4);
  // The view shows the stock's name at position 2 and its id at position 5.
  auto row = temp.connection->Query("SELECT * FROM [Stock_Product] WHERE [ProductName] = '遥控器'");
  EXPECT_EQ(row->Fields(2).Text(), "东仓");
  EXPECT_EQ(row->Fields(5).CLng(), stock);
}

TEST_F(PurchaseProcedureTest, EveryRefusalRaisesAnErrorAndStoresNothing) {
  // An accepted purchase comes first, so the checks at the end can also tell whether a refusal
  // changed rows that already existed.
  Purchase(List({{"TV", "100", "2", "200", ""}}));
  // Serves the cases whose fault lies outside the list, such as the stock, provider, date or
  // total, so that the list itself cannot be the reason for the refusal.
  const std::string good = List({{"TV", "1", "1", "1", ""}});
  const struct {
    const char* why;
    std::string statement;
  } cases[] = {
      {"no row", Statement("", stock, provider)},
      {"a field missing", Statement("TV\x1F" "1\x1F" "1\x1F" "1", stock, provider)},
      {"a zero quantity", Statement(List({{"TV", "1", "0", "0", ""}}), stock, provider)},
      {"a negative quantity", Statement(List({{"TV", "1", "-2", "-2", ""}}), stock, provider)},
      {"a fractional quantity", Statement(List({{"TV", "1", "1.5", "1.5", ""}}), stock, provider)},
      {"a price that is no number", Statement(List({{"TV", "1,5", "1", "1", ""}}), stock, provider)},
      {"a name with a packing separator", Statement(List({{"TV##1", "1", "1", "1", ""}}), stock, provider)},
      {"a price beyond the currency range", Statement(List({{"TV", "1000000000000000", "1", "1", ""}}), stock, provider)},
      {"a name with an apostrophe", Statement(List({{"Tom's", "1", "1", "1", ""}}), stock, provider)},
      {"a remark with a control character", Statement(List({{"TV", "1", "1", "1", "a\tb"}}), stock, provider)},
      {"a bad row after a good one", Statement(good + "\x1E" + List({{"", "1", "1", "1", ""}}), stock, provider)},
      {"an unknown stock", Statement(good, stock + 9, provider)},
      {"an unknown provider", Statement(good, stock, provider + 9)},
      {"a date that is none", Statement(good, stock, provider, "2026-13-1")},
      // CLng would round these to another stock or overflow.
      {"a fractional stock", ReplaceAll(Statement(good, stock, provider), "@StockID=" + std::to_string(stock),
                                        "@StockID=" + std::to_string(stock) + ".5")},
      {"a stock beyond 32 bits", ReplaceAll(Statement(good, stock, provider), "@StockID=" + std::to_string(stock),
                                            "@StockID=99999999999")},
      {"a total beyond the currency range", ReplaceAll(Statement(good, stock, provider), "@Total=9", "@Total=1000000000000000")},
      {"an argument missing", "[Insert_PurchaseOrder] @Coding='Q',@ProviderID=1,@StockID=1,@Total=1,@PayMode=1"},
  };
  // The cases share one database, so anything a refused statement left behind adds up and shows in
  // the counts below.
  for (const auto& c : cases) {
    EXPECT_TRUE(testing::ErrorOf([&] { temp.connection->Execute(c.statement); }).has_value()) << c.why;
  }
  EXPECT_EQ(Rows("Finance_Purchase_Order"), 1);
  EXPECT_EQ(Rows("Finance_Purchase_Product"), 1);
  // Still the 2 of the first purchase. Had the good row ahead of the bad one been kept, this would
  // be 3.
  EXPECT_EQ(OnHand("TV", stock), 2);
}

TEST_F(PurchaseProcedureTest, ANumberStoredAlreadyInAnyLetterCaseAnswers110AndStoresNothing) {
  const std::string first = Statement(List({{"TV", "100", "2", "200", ""}}), stock, provider);
  EXPECT_EQ(temp.connection->Execute(first)->Fields("RETURN_VALUE").CLng(), database::kStored);
  // Only the letter case of the number changes; list, stock and provider stay valid, so the number
  // alone decides the answer.
  const std::string again = ReplaceAll(first, "@Coding='QLT", "@Coding='qlt");
  EXPECT_EQ(temp.connection->Execute(again)->Fields("RETURN_VALUE").CLng(), database::kDocumentNumberStored);
  EXPECT_EQ(Rows("Finance_Purchase_Order"), 1);
  EXPECT_EQ(Rows("Finance_Purchase_Product"), 1);
  // Applying the repeated purchase would have made this 4.
  EXPECT_EQ(OnHand("TV", stock), 2);
}

TEST(ProductRows, QuantitiesArePerProductAsTheDatabaseComparesNames) {
  // Transfer rows hold name, quantity and remark; the second one has an empty remark and is still
  // accepted.
  const auto rows = database::ParseProductRows(
      database::PackProductRows({{"Ab", "1", "2"}, {"电视", "1", ""}, {"aB", "3", "x"}}), ProductRowShape::Transfer);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].remark, "x");
  const auto sums = database::QuantitiesPerProduct(rows);
  ASSERT_EQ(sums.size(), 2u);
  // Ab and aB fall together under the spelling met first, 1 + 3 = 4, and the sums follow the order
  // in which the names first appear.
  EXPECT_EQ(sums[0].name, "Ab");
  EXPECT_EQ(sums[0].number, 4);
  EXPECT_EQ(sums[1].number, 1);
  // A transfer row is not a purchase row: the field counts differ.
  EXPECT_EQ(testing::ErrorOf([&] {
              database::ParseProductRows(database::PackProductRows({{"Ab", "1", "2"}}), ProductRowShape::Priced);
            }),
            ErrorCode::DatabaseError);
}

}  // namespace
}  // namespace qv

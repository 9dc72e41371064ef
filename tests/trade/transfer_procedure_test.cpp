// Transfers on SQLite: Prepare_Add through the real procedure Prepare_Insert (stock moved between the
// two stocks at the same price; a list the sending stock does not cover refused with nothing stored;
// a transfer within one stock; an unknown receiving stock refused with the stock's message), the
// verdicts and parameter order through a stand-in procedure, and the show operation.
#include <map>

#include "platform/row_array.h"
#include "tests/trade/document_fixture.h"
#include "trade/document_procedure.h"
#include "trade/prepare.h"

namespace qv {
namespace {

constexpr const char* kPage = "Prepare.Asp";

class TransferTest : public testing::DocumentTest {
 protected:
  // The refrigerator is held on both sides at different prices, 2000 and 1800, and the television
  // only on the sending side. That difference is what lets the price checks tell a copied price
  // from a kept one.
  TransferTest() {
    from = AddStock("总库");
    to = AddStock("分库");
    Hold("电视机", from, 5, 1200);
    Hold("冰箱", from, 2, 2000);
    Hold("冰箱", to, 1, 1800);
  }
  // The sending stock comes before the receiving one, as in the procedure's parameters. Both are
  // plain integers, so swapped arguments would compile.
  void Fill(Prepare& transfer, const std::string& list, int32_t out_stock, int32_t in_stock) {
    transfer.FileNames(kPage);
    transfer.Prepare_Coding("QLT2026122734215250");
    transfer.Prepare_Date("2026-12-27 09:00");
    transfer.Prepare_OutStockID(Variant(std::to_string(out_stock)));
    transfer.Prepare_InStockID(Variant(std::to_string(in_stock)));
    transfer.Prepare_Remark("补货");
    transfer.Prepare_ProductList(Variant(list));
  }
  Variant Price(const std::string& product, int32_t stock) {
    return Column("SELECT [LastPrice] FROM [Stock_OnHand] WHERE [ProductName] = ? AND [StockId] = ?",
                  {Variant(product), Variant(stock)});
  }
  int32_t from = 0, to = 0;
};

TEST_F(TransferTest, ATransferMovesTheStockAtTheSamePriceAndIsStoredWithItsRows) {
  Prepare transfer;
  // A transfer row has three fields, name, quantity and remark, with no price or amount.
  // Televisions: 2 + 1 = 3 of 5 move, leaving 2. Refrigerators: 2 of 2 move, leaving 0 there and 1
  // + 2 = 3 here.
  Fill(transfer, List({{"电视机", "2", "先发"}, {"冰箱", "2", ""}, {"电视机", "1", ""}}), from, to);
  EXPECT_EQ(AlertOf([&] { transfer.Prepare_Add(); }), Saved(kPage, "调配成功!"));
  EXPECT_EQ(OnHand("电视机", from), 2);
  EXPECT_EQ(OnHand("电视机", to), 3);
  EXPECT_EQ(OnHand("冰箱", from), 0);
  EXPECT_EQ(OnHand("冰箱", to), 3);
  // New to the receiving stock: the sending row's price; held there already: its own.
  EXPECT_EQ(Price("电视机", to).Text(), "1200");
  EXPECT_EQ(Price("冰箱", to).Text(), "1800");

  auto shown = temp.connection->Query("SELECT * FROM [PrepareShow]");
  ASSERT_FALSE(shown->Eof());
  EXPECT_EQ(shown->Fields(1).Text(), "QLT2026122734215250");
  EXPECT_EQ(shown->Fields(2).Text(), "总库");
  EXPECT_EQ(shown->Fields(3).Text(), "分库");
  // The time of day given in Fill is dropped; only the day is stored.
  EXPECT_EQ(shown->Fields(4).Text(), "2026-12-27");
  EXPECT_EQ(shown->Fields(5).Text(), "补货");
  const Variant rows =
      temp.connection->Query("SELECT * FROM [PrepareProduct] WHERE [OrderId] = ? ORDER BY [Id]", {shown->Fields(0)})
          ->GetRows();
  ASSERT_TRUE(rows.IsRows());
  ASSERT_EQ(rows.Rows().RowCount(), 3);
  EXPECT_EQ(rows.Rows().At(1, 0).Text(), "电视机");
  EXPECT_EQ(rows.Rows().At(2, 0).Text(), "2");
  EXPECT_EQ(rows.Rows().At(4, 0).Text(), "先发");
}

TEST_F(TransferTest, AListTheSendingStockDoesNotCoverIsRefusedAndNothingMoves) {
  // The televisions add up to 3 + 3 = 6 of 5. The 3 refrigerators equal what both stocks hold
  // together, 2 + 1, and are still refused because only the sending stock's 2 count.
  const struct {
    const char* why;
    std::string list;
  } cases[] = {
      {"two rows of one product", List({{"电视机", "3", ""}, {"电视机", "3", ""}})},
      {"held in the receiving stock only", List({{"冰箱", "3", ""}})},
      {"held nowhere", List({{"空调", "1", ""}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Prepare transfer;
    Fill(transfer, c.list, from, to);
    EXPECT_EQ(AlertOf([&] { transfer.Prepare_Add(); }), To(kPage, kOutOfStockMessage));
    EXPECT_EQ(Rows("Finance_Prepare_Order"), 0);
    EXPECT_EQ(Rows("PrepareProduct"), 0);
    EXPECT_EQ(OnHand("电视机", from), 5);
    // OnHand gives -1 when the stock has no row for the product, as opposed to 0 for a row that is
    // used up. So a refused transfer must not even create an empty row.
    EXPECT_EQ(OnHand("电视机", to), -1);
    EXPECT_EQ(OnHand("冰箱", from), 2);
    EXPECT_EQ(OnHand("冰箱", to), 1);
  }
}

TEST_F(TransferTest, ATransferFromAStockToItselfIsRefusedBackToTheFormAndStoresNothing) {
  Prepare transfer;
  // The list asks for exactly the 5 on hand, so the stock covers it and the refusal can only come
  // from the two stocks being the same.
  Fill(transfer, List({{"电视机", "5", ""}}), from, from);
  EXPECT_EQ(AlertOf([&] { transfer.Prepare_Add(); }), Back("调出仓库和调入仓库不能相同!"));
  EXPECT_EQ(OnHand("电视机", from), 5);
  EXPECT_EQ(Rows("Finance_Prepare_Order"), 0);
}

TEST_F(TransferTest, ATransferWhoseNumberIsStoredInAnyLetterCaseIsAnsweredSoAndMovesNothingAgain) {
  Prepare first, again;
  Fill(first, List({{"电视机", "2", ""}}), from, to);
  EXPECT_EQ(AlertOf([&] { first.Prepare_Add(); }), Saved(kPage, "调配成功!"));
  Fill(again, List({{"电视机", "2", ""}}), from, to);
  // The remaining 3 televisions would cover this second transfer, so the answer is due to the
  // number alone. Had it been carried out, 1 would be left instead of 3.
  again.Prepare_Coding("qlt2026122734215250");
  EXPECT_EQ(AlertOf([&] { again.Prepare_Add(); }), Saved(kPage, "单据编号已存在,请勿重复提交!"));
  EXPECT_EQ(Rows("Finance_Prepare_Order"), 1);
  EXPECT_EQ(OnHand("电视机", from), 3);
  EXPECT_EQ(OnHand("电视机", to), 2);
}

TEST_F(TransferTest, AnUnknownReceivingStockIsRefusedAndAMalformedListGoesUpAsAnErrorStoringNothing) {
  Prepare refused;
  // The id is a valid number, so the setter lets it through and the procedure is the one to refuse
  // it.
  Fill(refused, List({{"电视机", "1", ""}}), from, 999);
  EXPECT_EQ(AlertOf([&] { refused.Prepare_Add(); }), To(kPage, kNoSuchStockMessage));
  EXPECT_EQ(Rows("Finance_Prepare_Order"), 0);
  EXPECT_EQ(OnHand("电视机", from), 5);
  // The first text has no field separators, the second is well formed but moves nothing. Both end
  // as database errors, unlike a shortage, which has its own message and destination.
  for (const std::string& list : {std::string("电视机"), List({{"电视机", "0", ""}})}) {
    Prepare transfer;
    Fill(transfer, list, from, to);
    EXPECT_EQ(AlertOf([&] { transfer.Prepare_Add(); }), kDatabaseErrorText) << list;
    EXPECT_EQ(Rows("Finance_Prepare_Order"), 0);
    EXPECT_EQ(OnHand("电视机", from), 5);
  }
}

TEST_F(TransferTest, OnlyTheRefusingAnswersAreRefusalsAndTheSendingStockComesFirst) {
  // Answers without a refusal of their own, such as -1, count as success. The destinations differ
  // as well: 101 and 102 lead to the page, 111 goes back to the form and 110 is treated like a
  // saved transfer.
  const std::map<int32_t, std::string> alerts = {{0, Saved(kPage, "调配成功!")},
                                                 {-1, Saved(kPage, "调配成功!")},
                                                 {101, To(kPage, kOutOfStockMessage)},
                                                 {102, To(kPage, kNoSuchStockMessage)},
                                                 {110, Saved(kPage, "单据编号已存在,请勿重复提交!")},
                                                 {111, Back("调出仓库和调入仓库不能相同!")}};
  for (const auto& [answer, expected] : alerts) {
    std::vector<std::pair<std::string, Variant>> received;
    testing::ProcedureStandIn stand_in("Prepare_Insert", [&](ado::ProcedureCall& call) {
      received = call.arguments;
      return answer;
    });
    Prepare transfer;
    Fill(transfer, "x", from, to);
    EXPECT_EQ(AlertOf([&] { transfer.Prepare_Add(); }), expected);
    // Has to stop the test on a mismatch, since the loop below runs over received and indexes an
    // array of six names.
    ASSERT_EQ(received.size(), 6u);
    const char* names[] = {"Coding", "OutStockId", "InStockId", "AddDate", "Remark", "ProductList"};
    for (size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i].first, names[i]);
    // The ids are compared by value because the names alone would still match if the two stocks
    // were exchanged, and the goods would then move the wrong way.
    EXPECT_EQ(received[1].second.CLng(), from);
    EXPECT_EQ(received[2].second.CLng(), to);
  }
}

TEST_F(TransferTest, ShowLoadsTheStocksNamesAndTheRowsOrAnswersNotFound) {
  Prepare stored;
  Fill(stored, List({{"电视机", "1", "r"}}), from, to);
  // Stored only to have something to show; the add's stop is absorbed and its alert is not checked
  // here.
  testing::Stops([&] { stored.Prepare_Add(); });
  const std::string id = std::to_string(Column("SELECT MAX([Id]) FROM [Finance_Prepare_Order]").CLng());

  Prepare transfer;
  transfer.FileNames(kPage);
  transfer.Prepare_ID(Variant(id));
  transfer.ShowPrepare();
  EXPECT_EQ(transfer.Prepare_OutStockID().Text(), "总库");
  EXPECT_EQ(transfer.Prepare_InStockID().Text(), "分库");
  EXPECT_EQ(transfer.Prepare_Date().Text(), "2026-12-27");
  ASSERT_TRUE(transfer.Arr_PrepareProduct.IsRows());
  EXPECT_EQ(transfer.Arr_PrepareProduct.Rows().At(1, 0).Text(), "电视机");

  // Removes the rows but leaves the order, so the show must succeed and give Empty instead of
  // answering that the transfer is missing.
  Run("DELETE FROM [PrepareProduct]");
  Prepare bare;
  bare.Prepare_ID(Variant(id));
  bare.ShowPrepare();
  EXPECT_TRUE(bare.Arr_PrepareProduct.IsEmpty());

  Prepare missing;
  missing.Prepare_ID("404");
  EXPECT_EQ(AlertOf([&] { missing.ShowPrepare(); }), Back("调拨单不存在!"));
}

}  // namespace
}  // namespace qv

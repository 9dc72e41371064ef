// The fixture of the sale and transfer tests: a fake request over a temporary database with the schema,
// the alerts a call writes, direct reads and writes of the tables, seeded stocks, sellers and stock on
// hand, product list texts packed as the hosting pages pack them, and stand-ins for procedures.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "database/trade_product_rows.h"
#include "frame/fun.h"
#include "platform/ado.h"
#include "tests/support/record_test.h"

namespace qv::testing {

// Replaces a registered database procedure for the life of the object.
class ProcedureStandIn {
 public:
  ProcedureStandIn(const char* name, ado::Procedure stand_in) : name_(name), real_(*ado::FindProcedure(name)) {
    ado::RegisterProcedure(name_, std::move(stand_in));
  }
  ~ProcedureStandIn() { ado::RegisterProcedure(name_, real_); }
  ProcedureStandIn(const ProcedureStandIn&) = delete;
  ProcedureStandIn& operator=(const ProcedureStandIn&) = delete;

 private:
  std::string name_;
  ado::Procedure real_;
};

class DocumentTest : public RecordTest {
 protected:
  // A stock, a seller or a client, by name; each returns the new id.
  int32_t AddStock(const std::string& name) {
    const std::string coding = std::string("S").append(std::to_string(Rows("Finance_Stock_Name") + 1));
    return seed.Stock({.coding = coding, .name = name});
  }
  int32_t AddSeller(const std::string& name) { return seed.Seller({.name = name}); }
  void AddClient(const std::string& name) { seed.Client({.name = name}); }
  // Stock on hand of a product in a stock, as a purchase leaves it.
  void Hold(const std::string& product, int32_t stock, int number, double price = 10) {
    seed.OnHand({.product = product, .stock = stock, .number = number, .last_price = price});
  }
  int OnHand(const std::string& product, int32_t stock) {
    auto rs = temp.connection->Query("SELECT [Number] FROM [Stock_OnHand] WHERE [ProductName] = ? AND [StockId] = ?",
                                     {Variant(product), Variant(stock)});
    return rs->Eof() ? -1 : rs->Fields(0).CLng();
  }

  // The list text of sale rows {name, price, quantity, amount, remark} or transfer rows {name,
  // quantity, remark}.
  static std::string List(const std::vector<std::vector<std::string>>& rows) {
    return database::PackProductRows(rows);
  }

};

}  // namespace qv::testing

// The fixture of the job order tests: a fake request over a temporary database with the schema, the
// alerts a call writes, direct reads and writes of the tables, and seeded parties, products and sales.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frame/fun.h"
#include "platform/ado.h"
#include "tests/support/record_test.h"

namespace qv::testing {

class JobOrderTest : public RecordTest {
 protected:
  // Seeds; each returns the new id.
  int32_t AddClient(const std::string& name) {
    Run("INSERT INTO [Client_Main] ([Name],[Address],[Tel]) VALUES (?, '北街1号', '5551234')", {Variant(name)});
    return LastId();
  }
  int32_t AddSeller(const std::string& name) {
    Run("INSERT INTO [Seller] ([Name],[Tel]) VALUES (?, '5550001')", {Variant(name)});
    return LastId();
  }
  int32_t AddMaintenanceMan(const std::string& name) {
    Run("INSERT INTO [MaintenanceMan] ([Name],[Tel],[Mobile]) VALUES (?, '5550002', '13900000000')", {Variant(name)});
    return LastId();
  }
  int32_t AddProduct(const std::string& name, int32_t sort = 0) {
    Run("INSERT INTO [Product_Product] ([Name],[SortId]) VALUES (?, ?)", {Variant(name), Variant(sort)});
    return LastId();
  }
  // A sale of the products (one unit each) with its document number.
  int32_t AddSale(const std::string& coding, int32_t seller, const std::vector<std::string>& products) {
    Run("INSERT INTO [Finance_Vendition_Order] ([Coding],[SellerId],[StockId],[ClientName],[Total],[State],"
        "[PayMode],[AddDate]) VALUES (?, ?, 1, '甲公司', 100, 1, 1, '2026-03-02')",
        {Variant(coding), Variant(seller)});
    const int32_t sale = LastId();
    for (const std::string& product : products) {
      Run("INSERT INTO [Vendition_Product] ([OrderId],[ProductName],[Number],[Price],[Total],[StockId]) "
          "VALUES (?, ?, 1, 100, 100, 1)",
          {Variant(sale), Variant(product)});
    }
    return sale;
  }
  // An order and its product row as Order_Insert leaves them; returns the order's id.
  int32_t AddOrder(int32_t client, int32_t seller, int32_t product, int type = 2, const std::string& serial = "SN1") {
    Run("INSERT INTO [Order_Service] ([ClientId],[SellerId],[Type],[State],[Reflect],[Date_Install],[Date_Sell],"
        "[Date_Order]) VALUES (?, ?, ?, 0, '不制冷', '2026-03-05 09:30:00', '2026-03-02', '2026-03-04 10:00:00')",
        {Variant(client), Variant(seller), Variant(type)});
    const int32_t order = LastId();
    Run("INSERT INTO [Order_Product] ([OrderId],[ProductId],[ProductSerialNum],[OrderCustomInfo]) VALUES (?, ?, ?, '')",
        {Variant(order), Variant(product), Variant(serial)});
    return order;
  }

};

}  // namespace qv::testing

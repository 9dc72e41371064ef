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
    return seed.Client({.name = name, .address = "北街1号", .tel = "5551234"});
  }
  int32_t AddSeller(const std::string& name) { return seed.Seller({.name = name, .tel = "5550001"}); }
  int32_t AddMaintenanceMan(const std::string& name) {
    return seed.MaintenanceMan({.name = name, .tel = "5550002", .mobile = "13900000000"});
  }
  int32_t AddProduct(const std::string& name, int32_t sort = 0) { return seed.Product({.name = name, .sort = sort}); }
  // A sale of the products (one unit each) with its document number.
  int32_t AddSale(const std::string& coding, int32_t seller, const std::vector<std::string>& products) {
    const int32_t sale = seed.Sale({.coding = coding, .seller = seller, .client_name = "甲公司", .total = 100,
                                    .state = 1, .add_date = "2026-03-02"});
    for (const std::string& product : products) {
      seed.SaleProduct({.sale = sale, .product = product, .price = 100, .total = 100});
    }
    return sale;
  }
  // An order and its product row as Order_Insert leaves them; returns the order's id.
  int32_t AddOrder(int32_t client, int32_t seller, int32_t product, int type = 2, const std::string& serial = "SN1") {
    const int32_t order = seed.JobOrder({.client = client, .seller = seller, .type = type, .reflect = "不制冷",
                                         .date_order = "2026-03-04 10:00:00", .date_install = "2026-03-05 09:30:00",
                                         .date_sell = "2026-03-02"});
    seed.JobOrderProduct({.order = order, .product = product, .serial = serial});
    return order;
  }

};

}  // namespace qv::testing

// The fixture of the job order page tests: a fake request over a temporary database with the schema,
// the parties and catalogue rows an order names, orders seeded into the tables, and the alert a page
// writes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frame/fun.h"
#include "tests/support/record_test.h"

namespace qv::testing {

inline bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

class ServicePagesTest : public RecordTest {
 protected:
  void Query(const char* key, const char* value) { fake.request().AddQuery(key, value); }
  void Form(const char* key, const char* value) { fake.request().AddForm(key, value); }

  // A seller (1), a maintenance man (1) and a client (1) for the orders to name.
  void AddParties() {
    seed.Seller({.name = "王销售", .tel = "0571-1"});
    seed.MaintenanceMan({.name = "李维修", .tel = "0571-2", .mobile = "138"});
    seed.Client({.name = "甲公司", .address = "路1号", .tel = "123"});
  }
  // An order of client 1 and seller 1, reflecting "不制冷", with its product row (product 1, serial
  // SN1); `order` gives its type, state, dates and step columns.
  void AddOrder(JobOrderRow order) {
    order.client = 1;
    order.seller = 1;
    order.reflect = "不制冷";
    seed.JobOrderProduct({.order = seed.JobOrder(order), .product = 1, .serial = "SN1"});
  }
};

}  // namespace qv::testing

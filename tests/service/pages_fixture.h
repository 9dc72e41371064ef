// The fixture of the job order page tests: a fake request over a temporary database with the schema,
// the parties and catalogue rows an order names, orders written straight into the tables, and the
// alert a page writes.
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
    Run("INSERT INTO [Seller] ([Name],[Tel]) VALUES ('王销售','0571-1')");
    Run("INSERT INTO [MaintenanceMan] ([Name],[Tel],[Mobile]) VALUES ('李维修','0571-2','138')");
    Run("INSERT INTO [Client_Main] ([Name],[Address],[Tel]) VALUES ('甲公司','路1号','123')");
  }
  // An order of client 1, seller 1 and product 1 with its product row; `columns` and `values` add
  // further Order_Service columns (each list led by a comma).
  void AddOrder(int type, int state, const std::string& date_order, const std::string& columns = "",
                const std::string& values = "") {
    Run("INSERT INTO [Order_Service] ([ClientId],[SellerId],[Type],[State],[Reflect],[Date_Order]" + columns +
        ") VALUES (1, 1, " + std::to_string(type) + ", " + std::to_string(state) + ", '不制冷', '" + date_order +
        "'" + values + ")");
    Run("INSERT INTO [Order_Product] ([OrderId],[ProductId],[ProductSerialNum],[OrderCustomInfo]) "
        "VALUES (last_insert_rowid(), 1, 'SN1', '')");
  }
};

}  // namespace qv::testing

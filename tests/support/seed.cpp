// The seeded rows: each row type becomes one INSERT with every column bound.
#include "tests/support/seed.h"

#include <utility>
#include <vector>

namespace qv::testing {
namespace {

using Columns = std::vector<std::pair<const char*, Variant>>;

// Inserts the columns into the table, the id first when one is given; returns the new row's id.
int32_t Insert(ado::Connection& connection, const char* table, int32_t id, const Columns& columns) {
  // The three lists grow together in add, so the nth mark always belongs to the nth name and the
  // nth value. With Name and Tel they become "[Name],[Tel]" and "?,?" with two binds.
  std::string names;
  std::string marks;
  std::vector<Variant> binds;
  auto add = [&](const char* name, const Variant& value) {
    names.append(names.empty() ? "[" : ",[").append(name).append("]");
    marks.append(marks.empty() ? "?" : ",?");
    binds.push_back(value);
  };
  // An id of 0 means none was given; the column is then left out and the database numbers the row.
  if (id != 0) add("Id", Variant(id));
  // Every listed column is written, including those a test did not set, so the row type's default
  // is stored and not a default of the table's column.
  for (const auto& [name, value] : columns) add(name, value);
  // Table and column names cannot be bound, so they are joined into the text; they come from the
  // literals in this file. The values are bound, which keeps quotes and markup in test data, such
  // as 缺"件<b>, as they are.
  connection.Query(std::string("INSERT INTO [") + table + "] (" + names + ") VALUES (" + marks + ")", binds);
  // The id is read straight after the INSERT, because another insert on the same connection would
  // replace it.
  return static_cast<int32_t>(connection.LastInsertRowId());
}

int32_t InsertStaff(ado::Connection& connection, const char* table, const StaffRow& row) {
  // One function can serve both staff tables because they share these four column names.
  return Insert(connection, table, row.id,
                {{"Name", row.name}, {"Tel", row.tel}, {"Mobile", row.mobile}, {"Remark", row.remark}});
}

}  // namespace

int32_t Seed::User(const UserRow& row) {
  // The password column receives password_digest unchanged, so the caller must pass a value that
  // is already digested.
  return Insert(connection_, "User", 0,
                {{"Name", row.name}, {"RealName", row.real_name}, {"PassWord", row.password_digest},
                 {"Purview", row.purview}, {"LoginDate", row.login_date}, {"LoginIp", row.login_ip},
                 {"IsLock", row.is_lock}});
}

int32_t Seed::Client(const ClientRow& row) {
  return Insert(connection_, "Client_Main", row.id,
                {{"SellerId", row.seller}, {"MaintenanceManId", row.maintenance_man}, {"Name", row.name},
                 {"Address", row.address}, {"Tel", row.tel}, {"Fax", row.fax}, {"Mobile", row.mobile}});
}

int32_t Seed::Seller(const StaffRow& row) { return InsertStaff(connection_, "Seller", row); }

int32_t Seed::MaintenanceMan(const StaffRow& row) { return InsertStaff(connection_, "MaintenanceMan", row); }

int32_t Seed::Provider(const ProviderRow& row) {
  return Insert(connection_, "Provider_Main", 0,
                {{"Name", row.name}, {"Address", row.address}, {"Tel", row.tel}, {"Fax", row.fax},
                 {"Mobile", row.mobile}, {"Remark", row.remark}});
}

int32_t Seed::MaintainCode(const MaintainCodeRow& row) {
  return Insert(connection_, "MaintainCode", row.id,
                {{"Name", row.name}, {"Coding", row.coding}, {"Price", row.price}, {"VipPrice", row.vip_price}});
}

int32_t Seed::FailCode(const FailCodeRow& row) {
  // The maintenance code ids go in as one value; the show test passes "1" to tie a fault to the
  // first method.
  return Insert(connection_, "FailCode", row.id,
                {{"Name", row.name}, {"Coding", row.coding}, {"Maintain_Id", row.maintain_ids}});
}

int32_t Seed::Sort(const SortRow& row) {
  // In this table SortId holds the parent of the sort, unlike in the next two, where it names the
  // sort that the row belongs to.
  return Insert(connection_, "Product_Sort", row.id,
                {{"SortId", row.parent}, {"Name", row.name}, {"Type", row.type}, {"Remark", row.remark}});
}

int32_t Seed::SortConfig(const SortConfigRow& row) {
  return Insert(connection_, "Product_SortConfig", row.id,
                {{"SortId", row.sort}, {"Product_Info", row.product_info}, {"Order_Info", row.order_info},
                 {"FailCode_Id", row.fail_codes}, {"MaintainTerm", row.maintain_term}});
}

int32_t Seed::Product(const ProductRow& row) {
  return Insert(connection_, "Product_Product", row.id,
                {{"Name", row.name}, {"SortId", row.sort}, {"Provider", row.provider},
                 {"CustomInfo", row.custom_info}, {"Remark", row.remark}});
}

int32_t Seed::Stock(const StockRow& row) {
  return Insert(connection_, "Finance_Stock_Name", 0,
                {{"Coding", row.coding}, {"Name", row.name}, {"Remark", row.remark}});
}

int32_t Seed::OnHand(const OnHandRow& row) {
  // Stock on hand refers to its product by name but to its stock by id, so the name has to match
  // the one used elsewhere in a test.
  return Insert(connection_, "Stock_OnHand", 0,
                {{"ProductName", row.product}, {"StockId", row.stock}, {"Number", row.number},
                 {"LastPrice", row.last_price}, {"LastDate", row.last_date}});
}

int32_t Seed::Sale(const SaleRow& row) {
  // Total is stored as given and not added up from the product lines: the statistics test seeds a
  // sale of 100 whose single line comes to 30.
  return Insert(connection_, "Finance_Vendition_Order", 0,
                {{"Coding", row.coding}, {"SellerId", row.seller}, {"StockId", row.stock},
                 {"ClientName", row.client_name}, {"Total", row.total}, {"State", row.state},
                 {"PayMode", row.pay_mode}, {"AddDate", row.add_date}, {"Remark", row.remark}});
}

int32_t Seed::SaleProduct(const SaleProductRow& row) {
  // OrderId takes the id that Sale returned, so the sale has to be inserted first.
  return Insert(connection_, "Vendition_Product", 0,
                {{"OrderId", row.sale}, {"ProductName", row.product}, {"Number", row.number}, {"Price", row.price},
                 {"Total", row.total}, {"StockId", row.stock}, {"Remark", row.remark}});
}

int32_t Seed::Transfer(const TransferRow& row) {
  // The direction of the transfer lies in these two columns: goods leave from_stock (OutStockId)
  // and arrive in to_stock (InStockId).
  return Insert(connection_, "Finance_Prepare_Order", 0,
                {{"Coding", row.coding}, {"OutStockId", row.from_stock}, {"InStockId", row.to_stock},
                 {"AddDate", row.add_date}, {"Remark", row.remark}});
}

int32_t Seed::TransferProduct(const TransferProductRow& row) {
  // Here OrderId is the id returned by Transfer, not that of a sale or a job order.
  return Insert(connection_, "PrepareProduct", 0,
                {{"ProductName", row.product}, {"Number", row.number}, {"OrderId", row.transfer},
                 {"Remark", row.remark}});
}

int32_t Seed::JobOrder(const JobOrderRow& row) {
  // Nothing here checks the state against the step dates, so a test may seed any combination. The
  // MaintenanceMan column holds the man's id, although its name lacks the Id ending of ClientId
  // and SellerId.
  return Insert(connection_, "Order_Service", 0,
                {{"ClientId", row.client},
                 {"SellerId", row.seller},
                 {"Type", row.type},
                 {"State", row.state},
                 {"Reflect", row.reflect},
                 {"Date_Install", row.date_install},
                 {"Date_Sell", row.date_sell},
                 {"Date_Order", row.date_order},
                 {"Date_Appeal", row.date_appeal},
                 {"Date_Contact", row.date_contact},
                 {"MaintenanceMan", row.maintenance_man},
                 {"Date_Expedite", row.date_expedite},
                 {"FailCodeId", row.fail_code},
                 {"MaintainCodeID", row.maintain_code},
                 {"Date_ServiceState", row.date_service_state},
                 {"Date_ServiceEnd", row.date_service_end},
                 {"Content_CarryOver", row.content_carry_over},
                 {"Date_CarryOver", row.date_carry_over},
                 {"Opinion", row.opinion},
                 {"Remark", row.remark}});
}

int32_t Seed::JobOrderProduct(const JobOrderProductRow& row) {
  // The order id must exist before this call; AddOrder gets it by calling JobOrder inside the row
  // it passes. The product is not looked up: the new-order test names product 1 without seeding
  // any product.
  return Insert(connection_, "Order_Product", 0,
                {{"OrderId", row.order}, {"ProductId", row.product}, {"ProductSerialNum", row.serial},
                 {"OrderCustomInfo", row.custom_info}});
}

}  // namespace qv::testing

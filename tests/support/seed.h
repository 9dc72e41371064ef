// Rows written straight into the tables, as the operations would have left them, for the tests to
// read back through the classes and pages. One row type per table: its fields are the columns, their
// defaults those of the schema (or a plain value where the schema has none), so a test names only the
// columns it cares about: Seed(db).Client({.name = "甲公司", .tel = "123"}). Every call returns the
// new row's id; an `id` other than 0 is stored as given.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ado.h"
#include "platform/variant.h"

namespace qv::testing {

struct UserRow {
  std::string name;
  std::string real_name = "Someone";
  std::string password_digest = "d";
  std::string purview = "0||0||";
  Variant login_date = Variant::Null();
  Variant login_ip = Variant::Null();
  int is_lock = 0;
};

struct ClientRow {
  int32_t id = 0;
  std::string name;
  std::string address = "a";
  std::string tel = "1";
  std::string fax = "0";
  std::string mobile = "0";
  int32_t seller = 0;
  int32_t maintenance_man = 0;
};

// A seller or a maintenance man.
struct StaffRow {
  int32_t id = 0;
  std::string name;
  std::string tel = "";
  std::string mobile = "";
  std::string remark = "";
};

struct ProviderRow {
  std::string name;
  std::string address = "a";
  std::string tel = "1";
  std::string fax = "";
  std::string mobile = "";
  std::string remark = "";
};

struct MaintainCodeRow {
  int32_t id = 0;
  std::string name;
  std::string coding;
  double price = 0;
  double vip_price = 0;
};

struct FailCodeRow {
  int32_t id = 0;
  std::string name;
  std::string coding;
  std::string maintain_ids = "";  // the maintain codes offered, "1|2"
};

// A node of the sort tree: type 1 a category, 2 a brand, 3 a series.
struct SortRow {
  int32_t id = 0;
  std::string name;
  int32_t parent = 0;
  int type = 1;
  std::string remark = "";
};

// A brand's configuration.
struct SortConfigRow {
  int32_t id = 0;
  int32_t sort = 0;
  std::string product_info = "";
  std::string order_info = "";
  std::string fail_codes = "";
  int maintain_term = 0;
};

struct ProductRow {
  int32_t id = 0;
  std::string name;
  int32_t sort = 0;
  std::string provider = "";
  std::string custom_info = "";
  std::string remark = "";
};

struct StockRow {
  std::string coding;
  std::string name;
  std::string remark = "";
};

// A product's stock on hand in one stock.
struct OnHandRow {
  std::string product;
  int32_t stock = 0;
  int number = 0;
  double last_price = 10;
  std::string last_date = "2026-01-02 08:00:00";
};

// A sale; state 1 is paid, pay mode 1 cash and 2 cheque.
struct SaleRow {
  std::string coding;
  int32_t seller = 0;
  int32_t stock = 1;
  std::string client_name = "";
  double total = 0;
  int state = 0;
  int pay_mode = 1;
  std::string add_date;
  std::string remark = "";
};

struct SaleProductRow {
  int32_t sale = 0;
  std::string product;
  int number = 1;
  double price = 0;
  double total = 0;
  int32_t stock = 1;
  std::string remark = "";
};

struct TransferRow {
  std::string coding;
  int32_t from_stock = 0;
  int32_t to_stock = 0;
  std::string add_date;
  std::string remark = "";
};

struct TransferProductRow {
  int32_t transfer = 0;
  std::string product;
  int number = 1;
  std::string remark = "";
};

// A job order; the dates and step columns left Null are those its steps have not reached.
struct JobOrderRow {
  int32_t client = 0;
  int32_t seller = 0;
  int type = 2;
  int state = 0;
  std::string reflect = "";
  std::string date_order;
  Variant date_install = Variant::Null();
  Variant date_sell = Variant::Null();
  Variant date_appeal = Variant::Null();
  Variant date_contact = Variant::Null();
  Variant maintenance_man = Variant::Null();
  Variant date_expedite = Variant::Null();
  Variant fail_code = Variant::Null();
  Variant maintain_code = Variant::Null();
  Variant date_service_state = Variant::Null();
  Variant date_service_end = Variant::Null();
  std::string content_carry_over = "";
  Variant date_carry_over = Variant::Null();
  std::string opinion = "";
  std::string remark = "";
};

// A job order's product row.
struct JobOrderProductRow {
  int32_t order = 0;
  int32_t product = 0;
  std::string serial = "";
  std::string custom_info = "";
};

class Seed {
 public:
  explicit Seed(ado::Connection& connection) : connection_(connection) {}

  int32_t User(const UserRow& row);
  int32_t Client(const ClientRow& row);
  int32_t Seller(const StaffRow& row);
  int32_t MaintenanceMan(const StaffRow& row);
  int32_t Provider(const ProviderRow& row);
  int32_t MaintainCode(const MaintainCodeRow& row);
  int32_t FailCode(const FailCodeRow& row);
  int32_t Sort(const SortRow& row);
  int32_t SortConfig(const SortConfigRow& row);
  int32_t Product(const ProductRow& row);
  int32_t Stock(const StockRow& row);
  int32_t OnHand(const OnHandRow& row);
  int32_t Sale(const SaleRow& row);
  int32_t SaleProduct(const SaleProductRow& row);
  int32_t Transfer(const TransferRow& row);
  int32_t TransferProduct(const TransferProductRow& row);
  int32_t JobOrder(const JobOrderRow& row);
  int32_t JobOrderProduct(const JobOrderProductRow& row);

 private:
  ado::Connection& connection_;
};

}  // namespace qv::testing

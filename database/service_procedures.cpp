// The job order procedure Order_Insert(@Client_Name, @Reflect, @VenditionCoding, @CustomInfo,
// @Seller_Id, @Types, @State, @Product_Id, @Product_SerialNum, @Date_Install, @Date_Sell,
// @Product_Remark). In one transaction that holds the write lock from the start, it refuses, storing
// nothing:
//   100 when no client bears the name (compared without regard to case; of several, the oldest is
//       taken),
//   101 when no seller has the id,
//   102 for an installation or delivery (types 1 and 3) when no sale has the document number,
//   103 when no sale of that number holds the product (sale rows name products by name),
//   104 for an installation when an installation order of the same document, product and serial
//       number exists;
// otherwise it stores the order (Order_Service, with the requested installation time including its
// time of day, the purchase day and the time of creation) and its product row (Order_Product) and
// answers 0. A missing number or date argument raises an error, and nothing is stored.
#include <cmath>
#include <string>

#include "database/area_procedures.h"
#include "database/procedure_numbers.h"
#include "database/service_answers.h"
#include "platform/ado.h"
#include "platform/ado_transaction.h"
#include "platform/errors.h"

namespace qv::database {

namespace {

constexpr int kInstall = 1;
constexpr int kDelivery = 3;

Variant Required(const ado::ProcedureCall& call, std::string_view name) {
  Variant value = call.Arg(name);
  if (value.IsEmpty() || value.IsNull()) {
    throw PlatformError(ErrorCode::DatabaseError, "Order_Insert: missing argument @" + std::string(name));
  }
  return value;
}

bool Found(ado::Connection& connection, std::string_view sql, const std::vector<Variant>& binds) {
  return !connection.Query(sql, binds)->Eof();
}

// The oldest client bearing the name; Empty when none does.
Variant FirstClientNamed(ado::Connection& connection, const Variant& name) {
  auto clients = connection.Query("SELECT [Id] FROM [Client_Main] WHERE [Name] = ? ORDER BY [Id] LIMIT 1", {name});
  return clients->Eof() ? Variant() : clients->Fields(0);
}

// The sale's refusal of an installation or delivery order (102, 103, 104); 0 when it passes, and
// for the other types, which name no sale.
int32_t SaleRefusal(ado::Connection& connection, int32_t type, const Variant& coding, int32_t product,
                    const Variant& serial) {
  if (type != kInstall && type != kDelivery) return kOrderStored;
  if (!Found(connection, "SELECT 1 FROM [Finance_Vendition_Order] WHERE [Coding] = ?", {coding})) return kNoSuchSale;
  if (!Found(connection,
             "SELECT 1 FROM [Finance_Vendition_Order] v JOIN [Vendition_Product] vp ON vp.[OrderId] = v.[Id] "
             "JOIN [Product_Product] p ON p.[Name] = vp.[ProductName] WHERE v.[Coding] = ? AND p.[Id] = ?",
             {coding, Variant(product)})) {
    return kProductNotInSale;
  }
  if (type == kInstall &&
      Found(connection,
            "SELECT 1 FROM [Order_Service] o JOIN [Order_Product] op ON op.[OrderId] = o.[Id] WHERE o.[Type] = ? "
            "AND o.[VenditionCoding] = ? AND op.[ProductId] = ? AND op.[ProductSerialNum] = ?",
            {Variant(kInstall), coding, Variant(product), serial})) {
    return kInstallationExists;
  }
  return kOrderStored;
}

int32_t InsertOrder(ado::ProcedureCall& call) {
  ado::Connection& connection = call.connection;
  const Variant client_name(call.Arg("Client_Name").Text());
  const Variant reflect(call.Arg("Reflect").Text());
  const Variant coding(call.Arg("VenditionCoding").Text());
  const Variant custom_info(call.Arg("CustomInfo").Text());
  const int32_t seller = WholeNumber(Required(call, "Seller_Id"), "Order_Insert: @Seller_Id");
  const int32_t type = WholeNumber(Required(call, "Types"), "Order_Insert: @Types");
  const int32_t state = WholeNumber(Required(call, "State"), "Order_Insert: @State");
  const int32_t product = WholeNumber(Required(call, "Product_Id"), "Order_Insert: @Product_Id");
  const Variant serial(call.Arg("Product_SerialNum").Text());
  const Variant install(Required(call, "Date_Install").CDate());
  const Variant sell_day(DateValue{std::floor(Required(call, "Date_Sell").CDate().serial)});
  const Variant remark(call.Arg("Product_Remark").Text());

  return ado::InTransaction(connection, [&] {
    const Variant client = FirstClientNamed(connection, client_name);
    if (client.IsEmpty()) return kNoSuchClient;
    if (!Found(connection, "SELECT 1 FROM [Seller] WHERE [Id] = ?", {Variant(seller)})) return kNoSuchSeller;
    if (const int32_t refusal = SaleRefusal(connection, type, coding, product, serial)) return refusal;
    connection.Query(
        "INSERT INTO [Order_Service] ([ClientId], [SellerId], [Type], [State], [Reflect], [VenditionCoding], "
        "[Date_Install], [Date_Sell], [Date_Order], [Remark]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {client, Variant(seller), Variant(type), Variant(state), reflect, coding, install, sell_day, Variant(Now()),
         remark});
    const Variant order(static_cast<double>(connection.LastInsertRowId()));
    connection.Query(
        "INSERT INTO [Order_Product] ([OrderId], [ProductId], [ProductSerialNum], [OrderCustomInfo]) "
        "VALUES (?, ?, ?, ?)",
        {order, Variant(product), serial, custom_info});
    return kOrderStored;
  });
}

}  // namespace

void RegisterServiceProcedures() { ado::RegisterProcedure("Order_Insert", InsertOrder); }

}  // namespace qv::database

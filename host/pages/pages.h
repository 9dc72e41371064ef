// The system's hosting pages: the handler of each (defined in its own page_*.cpp file) and the
// function that registers them all.
#pragma once
#include <string>
#include <vector>

#include "platform/asp.h"

namespace qv::host {

// Registers every hosting page of the system with its name and access (the list is in pages.cpp).
void RegisterAllPages();

void MainPage(Request& request, Response& response);     // page_main.cpp
void SysInfoPage(Request& request, Response& response);  // page_sysinfo.cpp

// Parties.
void ClientPage(Request& request, Response& response);          // page_client.cpp
void SellerPage(Request& request, Response& response);          // page_seller.cpp
void MaintenanceManPage(Request& request, Response& response);  // page_maintenance_man.cpp
void ProviderPage(Request& request, Response& response);        // page_provider.cpp

// Catalogue: maintain codes and fail codes.
void MaintainCodePage(Request& request, Response& response);  // page_maintain_code.cpp
void FailCodePage(Request& request, Response& response);      // page_fail_code.cpp
// The fail code list's in-place save of one maintain-code list, and the fail code page's Actions
// that write (the record writes and that save).
inline constexpr const char* kSaveMaintainCodeListAction = "SaveMCList";
std::vector<std::string> FailCodeWriteActions();              // page_fail_code.cpp
// Catalogue: product sorts and products.
void ProductSortPage(Request& request, Response& response);  // page_product_sort.cpp
void ProductPage(Request& request, Response& response);      // page_product.cpp

// Stock and trade: sales and transfers.
void VenditionPage(Request& request, Response& response);  // page_vendition.cpp
std::vector<std::string> VenditionWriteActions();           // page_vendition.cpp
void PreparePage(Request& request, Response& response);    // page_prepare.cpp
// Stock and trade: stocks, purchases and the stock on hand.
void StockInfoPage(Request& request, Response& response);     // page_stock_info.cpp
void PurchasePage(Request& request, Response& response);      // page_purchase.cpp
void ProductStockPage(Request& request, Response& response);  // page_product_stock.cpp

// Service orders: job orders and their steps, and the service statistics.
void JobOrderPage(Request& request, Response& response);    // page_job_order.cpp
void StatisticsPage(Request& request, Response& response);  // page_statistics.cpp
// The job order page's Actions that write (the add and the steps).
std::vector<std::string> JobOrderWriteActions();            // page_job_order.cpp
// The answer after an order's base information is saved (it leads back to the order).
inline constexpr const char* kBaseInfoSavedText = "工单信息保存成功!";

// Sign-in and accounts.
void LoginPage(Request& request, Response& response);           // page_login.cpp
void GetCodePage(Request& request, Response& response);         // page_getcode.cpp
void UserPage(Request& request, Response& response);            // page_user.cpp
void ChangePasswordPage(Request& request, Response& response);  // page_change_password.cpp
inline constexpr const char* kPictureCodeWrongText = "验证码错误,请重新输入!";
inline constexpr const char* kPasswordsDifferText = "两次输入的密码不一致!";

}  // namespace qv::host

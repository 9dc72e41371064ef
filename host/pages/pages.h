// The system's hosting pages: the Action table of each, or the handler of a page without Actions
// (each defined in its own page_*.cpp file), and the function that registers them all.
#pragma once
#include "host/page_registry.h"
#include "platform/asp.h"

namespace qv::host {

// Registers every hosting page of the system with its name and access (the list is in pages.cpp).
void RegisterAllPages();

void MainPage(Request& request, Response& response);     // page_main.cpp
void SysInfoPage(Request& request, Response& response);  // page_sysinfo.cpp

// Parties.
PageActions ClientActions();          // page_client.cpp
PageActions SellerActions();          // page_seller.cpp
PageActions MaintenanceManActions();  // page_maintenance_man.cpp
PageActions ProviderActions();        // page_provider.cpp

// Catalogue: maintain codes and fail codes.
PageActions MaintainCodeActions();  // page_maintain_code.cpp
PageActions FailCodeActions();      // page_fail_code.cpp
// Catalogue: product sorts and products.
PageActions ProductSortActions();  // page_product_sort.cpp
PageActions ProductActions();      // page_product.cpp

// Stock and trade: sales and transfers.
PageActions VenditionActions();  // page_vendition.cpp
PageActions PrepareActions();    // page_prepare.cpp
// Stock and trade: stocks, purchases and the stock on hand.
PageActions StockInfoActions();                               // page_stock_info.cpp
PageActions PurchaseActions();                                // page_purchase.cpp
void ProductStockPage(Request& request, Response& response);  // page_product_stock.cpp

// Service orders: job orders and their steps, and the service statistics.
PageActions JobOrderActions();                              // page_job_order.cpp
void StatisticsPage(Request& request, Response& response);  // page_statistics.cpp
// The answer after an order's base information is saved (it leads back to the order).
inline constexpr const char* kBaseInfoSavedText = "工单信息保存成功!";

// Sign-in and accounts.
PageActions LoginActions();                              // page_login.cpp
void GetCodePage(Request& request, Response& response);  // page_getcode.cpp
PageActions UserActions();                               // page_user.cpp
PageActions ChangePasswordActions();                     // page_change_password.cpp
inline constexpr const char* kPictureCodeWrongText = "验证码错误,请重新输入!";
inline constexpr const char* kPasswordsDifferText = "两次输入的密码不一致!";

}  // namespace qv::host

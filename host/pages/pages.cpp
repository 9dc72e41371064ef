// The list of the system's hosting pages: each feature adds the line of its page here.
#include "host/pages/pages.h"

#include "host/page_registry.h"
#include "host/pages/record_actions.h"

namespace qv::host {

void RegisterAllPages() {
  RegisterPage("Default.asp", MainPage, kSignedInPage);
  RegisterPage("SysInfo.asp", SysInfoPage, kAdministratorPage);
  RegisterPage("Client.asp", ClientPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Seller.asp", SellerPage, kSignedInPage, RecordWriteActions());
  RegisterPage("MaintenanceMan.asp", MaintenanceManPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Provider.asp", ProviderPage, kSignedInPage, RecordWriteActions());
  RegisterPage("MaintainCode.asp", MaintainCodePage, kSignedInPage, RecordWriteActions());
  RegisterPage("FailCode.asp", FailCodePage, kSignedInPage, FailCodeWriteActions());
  RegisterPage("ProductSort.asp", ProductSortPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Product.asp", ProductPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Vendition.Asp", VenditionPage, kSignedInPage, VenditionWriteActions());
  RegisterPage("Prepare.Asp", PreparePage, kSignedInPage, {"SaveAdd"});
  RegisterPage("StockInfo.Asp", StockInfoPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Purchase.Asp", PurchasePage, kSignedInPage, {"SaveAdd"});
  RegisterPage("ProductStock.asp", ProductStockPage, kSignedInPage);
  RegisterPage("JobOrder.asp", JobOrderPage, kSignedInPage, JobOrderWriteActions());
  RegisterPage("Statistics.asp", StatisticsPage, kSignedInPage);
  RegisterPage("Login.asp", LoginPage, kPublicPage, {"Logout"});
  RegisterPage("GetCode.asp", GetCodePage, kPublicPage);
  RegisterPage("User.asp", UserPage, kAdministratorPage);
  RegisterPage("ChangeUserPassword.asp", ChangePasswordPage, kSignedInPage);
}

}  // namespace qv::host

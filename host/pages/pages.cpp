// The list of the system's hosting pages: each feature adds the line of its page here, with the
// page's Action table (which Actions write, the same-site check reads from it) or, for a page
// without Actions, its handler.
#include "host/pages/pages.h"

#include "host/page_registry.h"

namespace qv::host {

void RegisterAllPages() {
  RegisterPage("Default.asp", MainPage, kSignedInPage);
  RegisterPage("SysInfo.asp", SysInfoPage, kAdministratorPage);
  RegisterPage("Client.asp", kSignedInPage, ClientActions());
  RegisterPage("Seller.asp", kSignedInPage, SellerActions());
  RegisterPage("MaintenanceMan.asp", kSignedInPage, MaintenanceManActions());
  RegisterPage("Provider.asp", kSignedInPage, ProviderActions());
  RegisterPage("MaintainCode.asp", kSignedInPage, MaintainCodeActions());
  RegisterPage("FailCode.asp", kSignedInPage, FailCodeActions());
  RegisterPage("ProductSort.asp", kSignedInPage, ProductSortActions());
  RegisterPage("Product.asp", kSignedInPage, ProductActions());
  RegisterPage("Vendition.Asp", kSignedInPage, VenditionActions());
  RegisterPage("Prepare.Asp", kSignedInPage, PrepareActions());
  RegisterPage("StockInfo.Asp", kSignedInPage, StockInfoActions());
  RegisterPage("Purchase.Asp", kSignedInPage, PurchaseActions());
  RegisterPage("ProductStock.asp", ProductStockPage, kSignedInPage);
  RegisterPage("JobOrder.asp", kSignedInPage, JobOrderActions());
  RegisterPage("Statistics.asp", StatisticsPage, kSignedInPage);
  RegisterPage("Login.asp", kPublicPage, LoginActions());
  RegisterPage("GetCode.asp", GetCodePage, kPublicPage);
  RegisterPage("User.asp", kAdministratorPage, UserActions());
  RegisterPage("ChangeUserPassword.asp", kSignedInPage, ChangePasswordActions());
}

}  // namespace qv::host

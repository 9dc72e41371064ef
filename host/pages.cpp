// The list of the system's hosting pages: each feature adds the line of its page here.
#include "host/pages.h"

#include "host/page_registry.h"
#include "host/record_actions.h"

namespace qv::host {

// Fills the registry with one call per page, pairing a name with its handler and access. Names are
// bare last segments, and a name repeated in any case replaces the earlier entry. The calls must
// finish before requests are served, because FindPage reads the same list.
void RegisterAllPages() {
  RegisterPage("Default.asp", MainPage, kSignedInPage);
  RegisterPage("SysInfo.asp", SysInfoPage, kSignedInPage);
  RegisterPage("Client.asp", ClientPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Seller.asp", SellerPage, kSignedInPage, RecordWriteActions());
  RegisterPage("MaintenanceMan.asp", MaintenanceManPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Provider.asp", ProviderPage, kSignedInPage, RecordWriteActions());
  RegisterPage("MaintainCode.asp", MaintainCodePage, kSignedInPage, RecordWriteActions());
  RegisterPage("FailCode.asp", FailCodePage, kSignedInPage, FailCodeWriteActions());
  RegisterPage("ProductSort.asp", ProductSortPage, kSignedInPage, RecordWriteActions());
  RegisterPage("Product.asp", ProductPage, kSignedInPage, RecordWriteActions());
  // Public, because a visitor who has not signed in yet must be able to reach the sign-in page.
  RegisterPage("Login.asp", LoginPage, kPublicPage, {"Logout"});
  RegisterPage("GetCode.asp", GetCodePage, kPublicPage);
  RegisterPage("User.asp", UserPage, kAdministratorPage);
  RegisterPage("ChangeUserPassword.asp", ChangePasswordPage, kSignedInPage);
}

}  // namespace qv::host

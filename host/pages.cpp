// The list of the system's hosting pages: each feature adds the line of its page here.
#include "host/pages.h"

#include "host/page_registry.h"

namespace qv::host {

void RegisterAllPages() {
  RegisterPage("Default.asp", MainPage, kSignedInPage);
  RegisterPage("SysInfo.asp", SysInfoPage, kSignedInPage);
}

}  // namespace qv::host

// /Modules/SysInfo/User.asp (administrators only): the account list; Action=Add shows the form that
// adds an account and Action=SaveAdd adds it once both passwords agree.
#include "frame/fun.h"
#include "frame/interface.h"
#include "frame/member.h"
#include "host/pages/pages.h"
#include "platform/text.h"

namespace qv::host {

void UserPage(Request& request, Response& response) {
  const std::string action = request.QueryString("Action").Text();
  if (EqualsNoCase(action, "SaveAdd")) {
    if (request.Form("PassWord").Text() != request.Form("Password2").Text()) {
      CreateObjectAs<Fun>("Quelvintorad.Fun")->CueBox(Variant(kPasswordsDifferText), Variant(CueURL_Back));
    }
    CreateObjectAs<Member>("Quelvintorad.Member")
        ->Add(request.Form("UserName"), request.Form("PassWord"), request.Form("RealName"));
    return;
  }
  auto page = CreateObjectAs<InterFace>("Quelvintorad.interface");
  if (EqualsNoCase(action, "Add")) {
    page->User_Add();
  } else {
    page->User_List();
  }
  response.Write(page->Html);
}

}  // namespace qv::host

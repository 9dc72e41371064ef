// Login.asp: the sign-in form; Action=Login checks the picture code, starts a new session and signs
// in, then goes to the main page; Action=Logout signs out and shows the form again.
#include "frame/fun.h"
#include "frame/global.h"
#include "frame/interface.h"
#include "frame/login.h"
#include "host/page_pipeline.h"
#include "host/pages.h"
#include "host/picture_code.h"
#include "platform/text.h"

namespace qv::host {

void LoginPage(Request& request, Response& response) {
  const std::string action = request.QueryString("Action").Text();
  if (EqualsNoCase(action, "Login")) {
    if (!TakePictureCode(CurrentSession(), request.Form("GetCode").Text())) {
      CreateObjectAs<Fun>("Quelvintorad.Fun")->CueBox(Variant(kPictureCodeWrongText), Variant(CueURL_Back));
    }
    // Nothing of the session from before sign-in goes on: not its id, not its values.
    RenewSession();
    auto login = CreateObjectAs<Login>("Quelvintorad.Login");
    login->ChkLogin(request.Form("Name"), request.Form("PassWord"));
    if (login->IsLogin.CBool()) {
      response.Redirect("/");
      return;
    }
  } else if (EqualsNoCase(action, "Logout")) {
    CreateObjectAs<Login>("Quelvintorad.Login")->ClearCookies();
  }
  auto page = CreateObjectAs<InterFace>("Quelvintorad.interface");
  page->Login_ShowWelcome();
  response.Write(page->Html);
}

}  // namespace qv::host

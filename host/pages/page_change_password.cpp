// ChangeUserPassword.asp: the form that changes the signed-in user's own password; Action=Change
// checks the picture code and that both new passwords agree, then changes the password of the account
// that the sign-in's last check established (a cookie naming another account is no sign-in at all),
// never of a posted name; the change ends every sign-in of that account.
#include "frame/fun.h"
#include "frame/global.h"
#include "frame/interface.h"
#include "frame/login.h"
#include "frame/member.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "host/picture_code.h"

namespace qv::host {

namespace {
void ChangePassword(Request& request, Response&) {
  auto fun = CreateObjectAs<Fun>("Quelvintorad.Fun");
  if (!TakePictureCode(CurrentSession(), request.Form("GetCode").Text())) {
    fun->CueBox(Variant(kPictureCodeWrongText), Variant(CueURL_Back));
  }
  if (request.Form("NewPassWord").Text() != request.Form("NewPassWord2").Text()) {
    fun->CueBox(Variant(kPasswordsDifferText), Variant(CueURL_Back));
  }
  auto login = CreateObjectAs<Login>("Quelvintorad.Login");
  CreateObjectAs<Member>("Quelvintorad.Member")
      ->ChangePassword(login->Name, request.Form("NewPassWord"), request.Form("OldPassWord"));
}
}  // namespace

PageActions ChangePasswordActions() {
  return {Shows(&InterFace::User_ChangePassword), {{"Change", ChangePassword, kWrites}}};
}

}  // namespace qv::host

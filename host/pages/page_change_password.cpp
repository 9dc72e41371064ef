// ChangeUserPassword.asp: the form that changes the signed-in user's own password; Action=Change
// checks the picture code and that both new passwords agree, then changes the password of the account
// that the sign-in's last check established (a cookie naming another account is no sign-in at all),
// never of a posted name; the change ends every sign-in of that account but this browser's, which is
// re-issued. A wrong picture code or old password is a failed try of the account's sign-in count
// (from this address), and a blocked count refuses the change before any password is compared.
#include <chrono>

#include "frame/fun.h"
#include "frame/global.h"
#include "frame/interface.h"
#include "frame/login.h"
#include "frame/member.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"
#include "host/picture_code.h"
#include "host/request_builder.h"
#include "host/sign_in_tries.h"

namespace qv::host {

namespace {
void ChangePassword(Request& request, Response&) {
  auto fun = CreateObjectAs<Fun>("Quelvintorad.Fun");
  auto login = CreateObjectAs<Login>("Quelvintorad.Login");
  const std::string name = login->Name.Text();
  const std::string address = ClientAddress(request);
  SignInTries& tries = ServerSignInTries();
  if (tries.Blocked(name, address, std::chrono::steady_clock::now())) {
    fun->CueBox(Variant(kTooManyTriesText), Variant(CueURL_Back));
  }
  if (!TakePictureCode(CurrentSession(), request.Form("GetCode").Text())) {
    tries.Failed(name, address, std::chrono::steady_clock::now());
    fun->CueBox(Variant(kPictureCodeWrongText), Variant(CueURL_Back));
  }
  if (request.Form("NewPassWord").Text() != request.Form("NewPassWord2").Text()) {
    fun->CueBox(Variant(kPasswordsDifferText), Variant(CueURL_Back));
  }
  auto member = CreateObjectAs<Member>("Quelvintorad.Member");
  if (member->HasPassword(login->Name, request.Form("OldPassWord"))) {
    tries.Succeeded(name, address);
  } else {
    tries.Failed(name, address, std::chrono::steady_clock::now());  // the change refuses it below
  }
  member->ChangePassword(login->Name, request.Form("NewPassWord"), request.Form("OldPassWord"), login.get());
}
}  // namespace

PageActions ChangePasswordActions() {
  return {Shows(&InterFace::User_ChangePassword), {{"Change", ChangePassword, kWrites}}};
}

}  // namespace qv::host

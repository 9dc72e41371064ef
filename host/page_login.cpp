// Login.asp: the sign-in form; Action=Login checks the try limit and the picture code, starts a new
// session and signs in, then goes to the main page; Action=Logout signs out for good and shows the
// form again. A refused sign-in answers with a redirect to the form, the typed name in its query and
// the refusal's alert kept in the session for the form to show once: the browser's history then holds
// no answer to a post, so going back never asks to send a form again.
#include <chrono>

#include "frame/fun.h"
#include "frame/global.h"
#include "frame/interface.h"
#include "frame/login.h"
#include "host/page_pipeline.h"
#include "host/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "host/sign_in_tries.h"
#include "platform/text.h"

namespace qv::host {
namespace {

constexpr const char* kRefusalSessionKey = "Quelvintorad1.1LoginRefusal";

// The address that the try limit counts: the peer, or the last hop a trusted proxy names.
std::string TryAddress(const Request& request) {
  const std::string forwarded = request.ServerVariables("HTTP_X_FORWARDED_FOR").Text();
  if (forwarded.empty()) return request.ServerVariables("REMOTE_ADDR").Text();
  return Trim(forwarded.substr(forwarded.rfind(',') + 1));
}

// Ends a refused sign-in: what the page wrote (the alert) waits in the session, and the browser goes
// to the form with the typed name.
void RefuseSignIn(Response& response, const std::string& typed_name) {
  CurrentSession().Set(kRefusalSessionKey, Variant(response.Body()));
  response.Clear();
  std::string target = kLoginPage;
  if (!typed_name.empty() && text_rules::IsLetterNumber(typed_name)) target += "?Name=" + typed_name;
  response.Redirect(target);
}

void SignIn(Request& request, Response& response) {
  const std::string name = request.Form("Name").Text();
  const std::string address = TryAddress(request);
  SignInTries& tries = ServerSignInTries();
  auto fun = CreateObjectAs<Fun>("Quelvintorad.Fun");
  if (tries.Blocked(name, address, std::chrono::steady_clock::now())) {
    fun->CueBox(Variant(kTooManyTriesText), Variant(CueURL_Continue));
    return RefuseSignIn(response, name);
  }
  if (!TakePictureCode(CurrentSession(), request.Form("GetCode").Text())) {
    fun->CueBox(Variant(kPictureCodeWrongText), Variant(CueURL_Continue));
    return RefuseSignIn(response, name);
  }
  // Nothing of the session from before sign-in goes on: not its id, not its values.
  RenewSession();
  auto login = CreateObjectAs<Login>("Quelvintorad.Login");
  login->ChkLogin(request.Form("Name"), request.Form("PassWord"));
  if (!login->IsLogin.CBool()) {
    tries.Failed(name, address, std::chrono::steady_clock::now());
    return RefuseSignIn(response, name);
  }
  tries.Succeeded(name, address);
  response.Redirect("/");
}

}  // namespace

void LoginPage(Request& request, Response& response) {
  const std::string action = request.QueryString("Action").Text();
  if (EqualsNoCase(action, "Login")) return SignIn(request, response);
  if (EqualsNoCase(action, "Logout")) CreateObjectAs<Login>("Quelvintorad.Login")->SignOut();
  auto page = CreateObjectAs<InterFace>("Quelvintorad.interface");
  page->Login_ShowWelcome();
  response.Write(page->Html);
  Session& session = CurrentSession();
  const std::string refusal = session.Get(kRefusalSessionKey).Text();
  if (!refusal.empty()) {
    session.Set(kRefusalSessionKey, Variant(""));
    response.Write(refusal);
  }
}

}  // namespace qv::host

// Login.asp: the sign-in form; Action=Login checks the try limit and the picture code (a wrong one is a
// failed try of the name from the client's address, as a wrong password is), starts a new
// session and signs in, then goes to the main page; Action=Logout signs out for good and shows the
// form again. A refused sign-in answers with a redirect to the form, the typed name and the refusal
// named in its query, and the form shows the refusal's alert from its own fixed texts: the browser's
// history then holds no answer to a post, so going back never asks to send a form again, and a refused
// client leaves nothing stored on the server.
#include <chrono>

#include "frame/fun.h"
#include "frame/global.h"
#include "frame/interface.h"
#include "frame/login.h"
#include "host/page_pipeline.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/request_builder.h"
#include "host/sign_in_gate.h"
#include "host/sign_in_tries.h"
#include "platform/text.h"

namespace qv::host {
namespace {

// The refusals a sign-in ends with, by the name the form's query gives them. Their texts are fixed;
// the unknown-name text starts with the typed name, which the query carries (letters and digits only).
struct Refusal {
  const char* key;
  const char* text;
  bool after_name = false;  // the alert reads the typed name, then the text
};
constexpr Refusal kTooManyTries{"Tries", kTooManyTriesText};
constexpr Refusal kPictureCodeWrong{"Code", kPictureCodeWrongText};
constexpr Refusal kSignInRefusals[] = {
    kTooManyTries,
    kPictureCodeWrong,
    {"Name", "用户不存在!请重新输入", true},
    {"Password", "用户密码错误!请重新输入"},
    {"Locked", "用户已被锁定,请于管理员联系!"},
};

// Which of the sign-in's own refusals the alert that it wrote is.
const Refusal* RefusalWritten(const std::string& written) {
  for (const Refusal& refusal : kSignInRefusals) {
    if (written.find(refusal.text) != std::string::npos) return &refusal;
  }
  return nullptr;
}

// Ends a refused sign-in: the browser goes to the form with the typed name and the refusal.
void RefuseSignIn(Response& response, const std::string& typed_name, const Refusal* refusal) {
  response.Clear();
  std::string target = kLoginPage;
  const bool name_shown = !typed_name.empty() && text_rules::IsLetterNumber(typed_name);
  if (name_shown) target += "?Name=" + typed_name;
  if (refusal) target += std::string(name_shown ? "&" : "?") + "Refused=" + refusal->key;
  response.Redirect(target);
}

void SignIn(Request& request, Response& response) {
  // The name as the sign-in looks it up, so that blanks at its ends count as the same name's tries.
  const std::string name = TrimBlanksAndTabs(request.Form("Name").Text());
  const std::string address = ClientAddress(request);
  SignInTries& tries = ServerSignInTries();
  if (tries.Blocked(name, address, std::chrono::steady_clock::now())) {
    return RefuseSignIn(response, name, &kTooManyTries);
  }
  if (!TakePictureCode(CurrentSession(), request.Form("GetCode").Text())) {
    tries.Failed(name, address, std::chrono::steady_clock::now());
    return RefuseSignIn(response, name, &kPictureCodeWrong);
  }
  // Nothing of the session from before sign-in goes on: not its id, not its values.
  RenewSession();
  auto login = CreateObjectAs<Login>("Quelvintorad.Login");
  login->ChkLogin(request.Form("Name"), request.Form("PassWord"));
  if (!login->IsLogin.CBool()) {
    tries.Failed(name, address, std::chrono::steady_clock::now());
    return RefuseSignIn(response, name, RefusalWritten(response.Body()));
  }
  tries.Succeeded(name, address);
  response.Redirect("/");
}

// The form, and the alert of the refusal that its query names.
void ShowSignInForm(Request& request, Response& response) {
  auto page = CreateObjectAs<InterFace>("Quelvintorad.interface");
  page->Login_ShowWelcome();
  response.Write(page->Html);
  const std::string refused = request.QueryString("Refused").Text();
  for (const Refusal& refusal : kSignInRefusals) {
    if (!EqualsNoCase(refused, refusal.key)) continue;
    std::string text = refusal.text;
    const std::string typed_name = request.QueryString("Name").Text();
    if (refusal.after_name && text_rules::IsLetterNumber(typed_name)) text = typed_name + text;
    CreateObjectAs<Fun>("Quelvintorad.Fun")->CueBox(Variant(text), Variant(CueURL_Continue));
  }
}

void SignOut(Request& request, Response& response) {
  CreateObjectAs<Login>("Quelvintorad.Login")->SignOut();
  ShowSignInForm(request, response);
}

}  // namespace

PageActions LoginActions() { return {ShowSignInForm, {{"Login", SignIn, kWrites}, {"Logout", SignOut, kWrites}}}; }

}  // namespace qv::host

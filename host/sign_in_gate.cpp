// The sign-in gate in front of every hosting page that needs sign-in.
#include "host/sign_in_gate.h"

#include "frame/fun.h"
#include "frame/login.h"
#include "host/access_gate.h"
#include "platform/text.h"

namespace qv::host {
namespace {

// A false return has already put the answer into `response`: the redirect to the sign-in page, or
// status 403 with the message.
bool MaySee(const PageAccess& access, Request&, Response& response) {
  if (!access.sign_in_required) return true;
  auto login = CreateObjectAs<Login>("Quelvintorad.Login");
  if (!login->IsLogin.CBool()) {
    response.Redirect(kLoginPage);
    return false;
  }
  if (access.administrator_required && !IsAdministrator(login->Purview)) {
    response.SetStatus(403);
    CreateObjectAs<Fun>("Quelvintorad.Fun")
        ->ShowErr(Variant("权限不足"), Variant("只有系统管理员可以使用此页面。"), Variant(""), Variant(true));
    return false;
  }
  return true;
}

}  // namespace

void InstallSignInGate() { SetAccessGate(MaySee); }

bool IsAdministrator(const Variant& purview) {
  const std::string rights = purview.Text();
  // Without "||" find gives npos and the whole text is compared. "1||0" and "1" pass; "10||1"
  // gives "10" and fails, as does an empty text.
  return rights.substr(0, rights.find("||")) == "1";
}

}  // namespace qv::host

// /Modules/SysInfo/User.asp (administrators only): the account list; Action=Add shows the form that
// adds an account and Action=SaveAdd adds it once both passwords agree.
#include "frame/fun.h"
#include "frame/interface.h"
#include "frame/member.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"

namespace qv::host {

namespace {
void AddUser(Request& request, Response&) {
  if (request.Form("PassWord").Text() != request.Form("Password2").Text()) {
    CreateObjectAs<Fun>("Quelvintorad.Fun")->CueBox(Variant(kPasswordsDifferText), Variant(CueURL_Back));
  }
  CreateObjectAs<Member>("Quelvintorad.Member")
      ->Add(request.Form("UserName"), request.Form("PassWord"), request.Form("RealName"));
}
}  // namespace

PageActions UserActions() {
  return {Shows(&InterFace::User_List), {{"Add", Shows(&InterFace::User_Add), kShows}, {"SaveAdd", AddUser, kWrites}}};
}

}  // namespace qv::host

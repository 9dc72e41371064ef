// The hosting pages by name. Each feature registers its pages (see pages.cpp); a request finds its
// page by the last segment of its path, without regard to case, so "/Modules/SysInfo/User.asp" and
// "/user.ASP" both find "User.asp". Pages are registered before the server starts serving.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asp.h"

namespace qv::host {

// Who may see a page. A page registered without one of the accesses below is closed to everyone.
struct PageAccess {
  bool declared = false;
  bool sign_in_required = true;
  bool administrator_required = false;
};
inline constexpr PageAccess kPublicPage{true, false, false};
inline constexpr PageAccess kSignedInPage{true, true, false};
inline constexpr PageAccess kAdministratorPage{true, true, true};

// Runs inside the request's object context; writes the page to the response. It may end the request
// with the stop (what was written is sent).
using PageHandler = std::function<void(Request& request, Response& response)>;

struct Page {
  std::string name;
  PageHandler handler;
  PageAccess access;
  // Values of the query key "Action" that change data: such GETs get the same-site check as POSTs.
  std::vector<std::string> data_changing_actions;
};

// Adds a page, or replaces the one of the same name (compared without regard to case).
void RegisterPage(std::string name, PageHandler handler, PageAccess access = {},
                  std::vector<std::string> data_changing_actions = {});
// The page that serves a URL path, by its last segment; null when none does.
const Page* FindPage(std::string_view url_path);
// True when the Action value (any case) is one of the page's data-changing actions.
bool IsDataChangingAction(const Page& page, std::string_view action);

}  // namespace qv::host

// The hosting pages by name. Each feature registers its pages (see host/pages/pages.cpp); a request
// finds its page by the last segment of its path, without regard to case, so
// "/Modules/SysInfo/User.asp" and "/user.ASP" both find "User.asp". Pages are registered before the
// server starts serving. Each page brings its table of Actions: the registry picks the handler of a
// request by its Action, and the same-site check refuses the Actions the table marks as writing.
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

// Whether an Action changes data. A writing Action gets the same-site check by GET as by POST.
inline constexpr bool kWrites = true;
inline constexpr bool kShows = false;

// One Action of a page: the value of the query key "Action" that asks for it (compared without regard
// to case), its handler, and whether it writes.
struct PageAction {
  std::string name;
  PageHandler handler;
  bool writes = kShows;
};

// A page's Action table: the handler of a request without an Action (or with one not in the table),
// and the Actions.
struct PageActions {
  PageHandler otherwise;
  std::vector<PageAction> actions;
};

struct Page {
  std::string name;
  PageAccess access;
  PageActions actions;
};

// Adds a page, or replaces the one of the same name (compared without regard to case).
void RegisterPage(std::string name, PageAccess access, PageActions actions);
// A page without Actions: `handler` serves every request.
void RegisterPage(std::string name, PageHandler handler, PageAccess access = {});
// The page that serves a URL path, by its last segment; null when none does.
const Page* FindPage(std::string_view url_path);
// Every registered page, in the order of registration.
std::vector<const Page*> RegisteredPages();
// The handler that serves the Action value (any case) on the page.
const PageHandler& HandlerOf(const Page& page, std::string_view action);
// True when the Action value (any case) is one the page's table marks as writing.
bool IsWritingAction(const Page& page, std::string_view action);

}  // namespace qv::host

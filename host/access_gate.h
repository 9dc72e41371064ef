// The access gate in front of every hosting page. The gate decides from the page's access whether the
// current request may see it; when it may not, the gate writes the answer itself (a redirect to the
// sign-in page, a refusal) and returns false. A page registered without its access is refused before
// any gate is asked, and until a gate is installed every page is refused.
#pragma once
#include <functional>

#include "host/page_registry.h"

namespace qv::host {

// Runs inside the request's object context, after the configured database is open.
using AccessGate = std::function<bool(const PageAccess& access, Request& request, Response& response)>;

// Replaces the gate; called before the server starts serving.
void SetAccessGate(AccessGate gate);
bool MaySeePage(const PageAccess& access, Request& request, Response& response);

// The refusal of a closed page: 403 and the system notice that says so.
bool RefusePage(Response& response);

}  // namespace qv::host

// The sign-in gate in front of every hosting page. The gate decides from the page's access whether the
// current request may see it; when it may not, the gate writes the answer itself (a redirect to the
// sign-in page, a refusal) and returns false. Until sign-in exists everyone may see every page.
#pragma once
#include <functional>

#include "host/page_registry.h"

namespace qv::host {

// Runs inside the request's object context, after the configured database is open.
using AccessGate = std::function<bool(const PageAccess& access, Request& request, Response& response)>;

// Replaces the gate; called before the server starts serving.
void SetAccessGate(AccessGate gate);
bool MaySeePage(const PageAccess& access, Request& request, Response& response);

}  // namespace qv::host

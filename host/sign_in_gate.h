// The sign-in gate: a page that needs sign-in is shown only when the request's Login says the user is
// signed in, and an account page only to an administrator. Everyone else is sent to the sign-in page
// or refused.
#pragma once
#include "platform/variant.h"

namespace qv::host {

inline constexpr const char* kLoginPage = "/Modules/Login/Login.asp";

// Makes this gate the host's access gate; called before the server starts serving.
void InstallSignInGate();

// The rights rule of the host: the first "||"-separated field of the rights text is "1".
bool IsAdministrator(const Variant& purview);

}  // namespace qv::host

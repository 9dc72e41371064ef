// The component's classes in the class factory: the nineteen ProgIDs "Quelvintorad.<COM name>" with
// their fixed identifiers, and the stand-ins of the server's registration exports.
#pragma once

namespace qv {

// Registers every class of the component and the platform's stand-ins; idempotent.
void RegisterComponentClasses();

// The registration exports. Registering lists the classes with ProgID, class identifier and threading
// model; CanUnloadNow answers whether no object of the component is alive.
long DllRegisterServer();
long DllUnregisterServer();
bool DllCanUnloadNow();

}  // namespace qv

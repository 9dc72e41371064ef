// The sign-in gate in front of every hosting page.
#include "host/access_gate.h"

namespace qv::host {
namespace {

AccessGate& Gate() {
  static AccessGate gate = [](const PageAccess&, Request&, Response&) { return true; };
  return gate;
}

}  // namespace

void SetAccessGate(AccessGate gate) { Gate() = std::move(gate); }

bool MaySeePage(const PageAccess& access, Request& request, Response& response) {
  return Gate()(access, request, response);
}

}  // namespace qv::host

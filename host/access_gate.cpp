// The access gate in front of every hosting page: closed by default.
#include "host/access_gate.h"

#include "frame/fun.h"

namespace qv::host {
namespace {

AccessGate& Gate() {
  static AccessGate gate = [](const PageAccess&, Request&, Response& response) { return RefusePage(response); };
  return gate;
}

}  // namespace

void SetAccessGate(AccessGate gate) { Gate() = std::move(gate); }

bool MaySeePage(const PageAccess& access, Request& request, Response& response) {
  if (!access.declared) return RefusePage(response);
  return Gate()(access, request, response);
}

bool RefusePage(Response& response) {
  response.SetStatus(403);
  CreateObjectAs<Fun>("Quelvintorad.Fun")
      ->ShowErr(Variant("拒绝访问"), Variant("此页面未开放。"), Variant(""), Variant(true));
  return false;
}

}  // namespace qv::host

// The per-thread request context and the creation and release steps that fill and clear it.
#include "frame/global.h"

#include "platform/errors.h"

namespace qv {

// Keeps one set of request objects per thread, so requests on different threads do not share them.
// TakeRequestContext fills the set from the object context and ClearRequestContext empties it. In
// between, the Current accessors hand out references, which do not keep the objects alive.
GlobalState& Global() {
  thread_local GlobalState state;
  return state;
}

void TakeRequestContext() {
  auto context = GetObjectContext();
  GlobalState& g = Global();
  g.ObjectContext = context;
  auto item = [&](const char* name) {
    ObjectRef object = context->Item(name);
    // A missing item raises an error here, whereas one of the wrong type becomes null in the cast
    // below and is only noticed when its accessor is called.
    if (!object) throw PlatformError(ErrorCode::ObjectNotSet, std::string("context item missing: ") + name);
    return object;
  };
  g.Application = std::dynamic_pointer_cast<qv::Application>(item("Application"));
  g.Session = std::dynamic_pointer_cast<qv::Session>(item("Session"));
  g.Server = std::dynamic_pointer_cast<qv::Server>(item("Server"));
  g.Response = std::dynamic_pointer_cast<qv::Response>(item("Response"));
  g.Request = std::dynamic_pointer_cast<qv::Request>(item("Request"));
}

void ClearRequestContext() {
  GlobalState& g = Global();
  g.Request.reset();
  g.Response.reset();
  g.Server.reset();
  g.Session.reset();
  g.Application.reset();
  g.ObjectContext.reset();
}

namespace {
template <class T>
T& Require(const std::shared_ptr<T>& reference, const char* name) {
  // Raises a platform error where dereferencing an empty pointer would be undefined, as before the
  // context is taken or after it is cleared.
  if (!reference) throw PlatformError(ErrorCode::ObjectNotSet, std::string("object variable not set: ") + name);
  return *reference;
}
}  // namespace

Application& CurrentApplication() { return Require(Global().Application, "Application"); }
Session& CurrentSession() { return Require(Global().Session, "Session"); }
Server& CurrentServer() { return Require(Global().Server, "Server"); }
Response& CurrentResponse() { return Require(Global().Response, "Response"); }
Request& CurrentRequest() { return Require(Global().Request, "Request"); }

}  // namespace qv

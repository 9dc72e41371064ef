// The request context of this thread (the module Global): the object context, the five intrinsic
// objects, the record set of sign-in and the paging state. Every object on the thread shares one copy;
// classes that take the context overwrite it when created, and their release clears it.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/ado.h"
#include "platform/asp.h"

namespace qv {

struct GlobalState {
  std::shared_ptr<qv::ObjectContext> ObjectContext;
  std::shared_ptr<qv::Application> Application;
  std::shared_ptr<qv::Session> Session;
  std::shared_ptr<qv::Server> Server;
  std::shared_ptr<qv::Response> Response;
  std::shared_ptr<qv::Request> Request;
  std::shared_ptr<ado::Recordset> LoginRs;
  // Paging state, 32-bit so that lists keep working past 32,767 rows.
  int32_t RecordCount = 0;
  int32_t PageNo = 0;
  int32_t PageSize = 0;
};

// This thread's copy.
GlobalState& Global();

// Creation steps 1 and 2: the object context of the current call and its five items, in the order
// Application, Session, Server, Response, Request. Raises ObjectNotSet outside a request.
void TakeRequestContext();
// Release work: Request, Response, Server, Session, Application and ObjectContext set to nothing.
void ClearRequestContext();

// The intrinsic objects of the context; ObjectNotSet when the reference is not set.
Application& CurrentApplication();
Session& CurrentSession();
Server& CurrentServer();
Response& CurrentResponse();
Request& CurrentRequest();

// Base of the classes that take the request context when created.
class ContextObject : public Object {
 protected:
  ContextObject() { TakeRequestContext(); }
};

// Base of the classes whose release also clears the request context of the thread.
class ContextReleasingObject : public ContextObject {
 protected:
  ~ContextReleasingObject() override { ClearRequestContext(); }
};

}  // namespace qv

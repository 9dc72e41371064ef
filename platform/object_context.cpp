// The object context of a request and the current one of each worker thread.
#include "platform/asp.h"

#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

namespace {
thread_local std::shared_ptr<ObjectContext> current_context;
}  // namespace

ObjectRef ObjectContext::Item(std::string_view name) const {
  if (EqualsNoCase(name, "Application")) return application;
  if (EqualsNoCase(name, "Session")) return session;
  if (EqualsNoCase(name, "Server")) return server;
  if (EqualsNoCase(name, "Response")) return response;
  if (EqualsNoCase(name, "Request")) return request;
  return nullptr;
}

void SetCurrentObjectContext(std::shared_ptr<ObjectContext> context) {
  current_context = std::move(context);
}

std::shared_ptr<ObjectContext> GetObjectContext() {
  if (!current_context) {
    throw PlatformError(ErrorCode::ObjectNotSet, "no object context: not inside a request");
  }
  return current_context;
}

}  // namespace qv

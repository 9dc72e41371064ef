// Runs one hosting page in its request's object context.
#include "host/page_pipeline.h"

#include "frame/database.h"
#include "frame/global.h"
#include "host/access_gate.h"
#include "host/error_log.h"
#include "host/peer_address.h"
#include "host/picture_code.h"
#include "host/request_builder.h"
#include "host/status_pages.h"
#include "platform/ado_request_reads.h"
#include "platform/errors.h"
#include "platform/stop.h"
#include "platform/text.h"

namespace qv::host {
namespace {

// The request's context on this thread for the life of the page, its reads sharing one read
// transaction; however the page ends, the locks it still holds on the application and the read
// transaction are released and the thread keeps no reference to the request.
class ContextScope {
 public:
  explicit ContextScope(std::shared_ptr<ObjectContext> context) : application_(context->application) {
    SetCurrentObjectContext(std::move(context));
    TakeRequestContext();
  }
  ~ContextScope() {
    application_->ReleaseThreadLocks();
    ClearRequestContext();
    SetCurrentObjectContext(nullptr);
  }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  std::shared_ptr<Application> application_;
  ado::RequestReads reads_;
};

// The host's configured DataBase opens (and publishes) the shared connection, so that the
// component's own DataBase objects, which carry no settings, find it.
void OpenConfiguredDatabase() {
  const Variant held = CurrentApplication().Get(kConnectionKey);
  if (held.IsObject() && !held.IsNothing()) return;
  auto database = std::make_shared<DataBase>();
  database->Name(Variant(kDatabaseName));
  database->Opens();
}

void SendPageResponse(const Response& response, bool secure, httplib::Response& out) {
  out.status = response.Status();
  if (!response.RedirectUrl().empty()) out.set_header("Location", Utf8ToCp936(response.RedirectUrl()));
  for (const std::string& cookie : response.SetCookieHeaders(secure)) {
    out.set_header("Set-Cookie", cookie);
  }
  out.set_header("Cache-Control", "no-store");
  // Text is written in UTF-8 and sent in code page 936; anything else (an image) goes out as written.
  // The answer's body is moved in, not copied (a list page may be hundreds of kilobytes).
  const bool text = response.ContentType.rfind("text/", 0) == 0;
  out.body = text ? Utf8ToCp936(response.Body()) : response.Body();
  out.set_header("Content-Type", response.ContentType);
}

// Stores the page's session as what it holds asks, and tells whether a new one was kept (its cookie is
// then sent). A new session is kept only once the page stored a value in it: requests that store
// nothing (a flood without cookies among them) leave no session behind. One that holds only a picture
// code is brief, kept for the client's address (an IPv6 client's /64); a brief one that now holds more
// becomes lasting.
bool KeepSession(const PageCall& call, const std::shared_ptr<Session>& session, bool new_session) {
  if (!session->HoldsValue()) return false;
  const bool brief = HoldsOnlyPictureCode(*session);
  if (new_session) {
    if (brief) return call.sessions->KeepBrief(session, AddressBlock(ClientAddress(*call.request)));
    call.sessions->Keep(session);
    return true;
  }
  if (session->brief && !brief) call.sessions->Keep(session);
  return false;
}

// The page running on this thread, for RenewSession.
struct RunningPage {
  SessionStore* sessions;
  std::shared_ptr<ObjectContext> context;
  bool session_renewed = false;
};
thread_local RunningPage* running_page = nullptr;

}  // namespace

void RenewSession() {
  if (!running_page || !running_page->sessions) {
    throw PlatformError(ErrorCode::ObjectNotSet, "no page is running");
  }
  std::shared_ptr<Session> fresh = SessionStore::NewSession();
  running_page->sessions->Remove(running_page->context->session->cookie_id);
  running_page->context->session = fresh;
  Global().Session = fresh;
  running_page->session_renewed = true;
}

void RunPage(const PageCall& call, httplib::Response& out) {
  auto context = std::make_shared<ObjectContext>();
  context->application = call.application;
  context->session = call.session;
  context->server = call.server;
  context->response = std::make_shared<Response>();
  context->request = call.request;
  const std::shared_ptr<Response> response = context->response;

  RunningPage running{call.sessions, context};
  running_page = &running;
  bool failed = false;
  try {
    ContextScope scope(context);
    OpenConfiguredDatabase();
    if (MaySeePage(call.page->access, *call.request, *response)) {
      HandlerOf(*call.page, call.request->QueryString("Action").Text())(*call.request, *response);
    }
  } catch (const RequestStop&) {
    // The stop: the response holds what was written.
  } catch (...) {
    LogPageError(call.page->name, std::current_exception());
    failed = true;
  }
  const bool secure = CameOverHttps(*call.request);
  if (failed) {
    SendStatusPage(out, 500, kSystemErrorText);
  } else {
    SendPageResponse(*response, secure, out);
  }
  running_page = nullptr;
  const bool new_session = call.new_session || running.session_renewed;
  if (KeepSession(call, context->session, new_session)) {
    out.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + context->session->cookie_id +
                                     "; Path=/; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : ""));
  }
}

}  // namespace qv::host

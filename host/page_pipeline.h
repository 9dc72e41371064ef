// Runs one hosting page: sets up the request's object context on this worker thread, opens the
// configured database when the application holds no connection, asks the sign-in gate, runs the
// handler of the request's Action from the page's Action table (its reads sharing one read
// transaction until it writes), and turns what the page wrote into
// the HTTP answer (text in code page 936, other content types as written). The stop sends what was
// written; any other error gives the system error page and a log line.
#pragma once
#include <memory>
#include <string>

#include <httplib.h>

#include "host/page_registry.h"
#include "platform/asp.h"

namespace qv::host {

inline constexpr const char* kSessionCookie = "QSESSIONID";
inline constexpr const char* kDatabaseName = "quelvintorad";

struct PageCall {
  const Page* page = nullptr;
  std::shared_ptr<Request> request;
  std::shared_ptr<Session> session;
  bool new_session = false;  // not stored yet: kept, and its cookie sent, when it holds a value
  std::shared_ptr<Application> application;
  std::shared_ptr<Server> server;
  SessionStore* sessions = nullptr;  // where a new session is kept
};

void RunPage(const PageCall& call, httplib::Response& out);

// Gives the running page a new, empty session in place of its own, which is dropped: the page's
// object context and the answer's session cookie (once it holds a value) follow the new one. Sign-in calls it, so that a
// session id known before sign-in never carries a signed-in user's rights.
void RenewSession();

}  // namespace qv::host

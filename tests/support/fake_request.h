// Test fixtures: a fake request (fresh intrinsic objects set as this thread's object context), a
// temporary database with the schema, and a recorder of the statements DataBase runs.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado.h"
#include "platform/asp.h"
#include "platform/stop.h"

namespace qv::testing {

class FakeRequest {
 public:
  FakeRequest();
  ~FakeRequest();
  FakeRequest(const FakeRequest&) = delete;
  FakeRequest& operator=(const FakeRequest&) = delete;

  Request& request() { return *context->request; }
  Response& response() { return *context->response; }
  Session& session() { return *context->session; }
  Application& application() { return *context->application; }
  const std::string& Body() const { return context->response->Body(); }
  // Makes this request the thread's current one again (after another FakeRequest was made).
  void MakeCurrent();

  std::shared_ptr<ObjectContext> context;
};

// Runs f and tells whether it stopped the request.
template <class F>
bool Stops(F&& f) {
  try {
    f();
    return false;
  } catch (const RequestStop&) {
    return true;
  }
}

// A temporary data folder configured as the default database, with the schema created and the
// procedures registered. Publish stores its connection where DataBase.Opens finds it.
class TempDatabase {
 public:
  TempDatabase();
  ~TempDatabase();
  std::shared_ptr<ado::Connection> connection;
  void Publish(Application& application) const;
  std::filesystem::path folder;
};

// Records the statements DataBase hands to the connection while it lives.
class StatementLog {
 public:
  StatementLog();
  ~StatementLog();
  std::vector<std::string> statements;
};

}  // namespace qv::testing

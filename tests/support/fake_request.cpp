// The shared test fixtures.
#include "tests/support/fake_request.h"

#include <random>

#include "classes/class_table.h"
#include "database/schema.h"
#include "frame/database.h"
#include "frame/global.h"

namespace qv::testing {

// Sets up what a test runs against: a request made of fresh intrinsic objects, a temporary
// database and a recorder of statements. Each works through state outside itself, namely the
// current object context, the configured data folder and DataBase's recorder. A FakeRequest
// becomes current as it is built, and its destructor clears the context whichever request is then
// current.
FakeRequest::FakeRequest() : context(std::make_shared<ObjectContext>()) {
  RegisterComponentClasses();
  context->application = std::make_shared<Application>();
  context->session = std::make_shared<Session>("123456789");
  context->server = std::make_shared<Server>(QV_SOURCE_DIR "/web");
  context->response = std::make_shared<Response>();
  context->request = std::make_shared<Request>();
  MakeCurrent();
}

FakeRequest::~FakeRequest() {
  SetCurrentObjectContext(nullptr);
  ClearRequestContext();
}

void FakeRequest::MakeCurrent() { SetCurrentObjectContext(context); }

TempDatabase::TempDatabase() {
  std::random_device random;
  // The random suffix keeps test processes running side by side out of each other's folder.
  folder = std::filesystem::temp_directory_path() / ("qv-test-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  ado::ConfigureDataFolder(folder.string(), "quelvintorad");
  connection = std::make_shared<ado::Connection>();
  connection->Open("Database=quelvintorad;");
  database::CreateSchema(*connection);
  database::RegisterProcedures();
  database::RegisterStatementRewrites();
}

TempDatabase::~TempDatabase() {
  connection.reset();
  // With an error code, remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void TempDatabase::Publish(Application& application) const {
  application.Set(kConnectionKey, Variant(ObjectRef(connection)));
}

StatementLog::StatementLog() {
  // The lambda holds this, so the destructor has to unset the recorder before statements goes
  // away.
  DataBase::SetStatementRecorder([this](const std::string& s) { statements.push_back(s); });
}

StatementLog::~StatementLog() { DataBase::SetStatementRecorder(nullptr); }

}  // namespace qv::testing

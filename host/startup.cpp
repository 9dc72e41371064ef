// First steps of `serve` before any request.
#include "host/startup.h"

#include <filesystem>

#include "classes/class_table.h"
#include "database/schema.h"
#include "host/page_pipeline.h"
#include "platform/ado.h"

namespace qv::host {

void PrepareSystem(const std::string& data_folder) {
  std::filesystem::create_directories(data_folder);
  ado::ConfigureDataFolder(data_folder, kDatabaseName);
  auto connection = std::make_shared<ado::Connection>();
  connection->Open(std::string("Database=") + kDatabaseName + ";");
  database::CreateSchema(*connection);
  connection->Close();
  database::RegisterProcedures();
  RegisterComponentClasses();
}

}  // namespace qv::host

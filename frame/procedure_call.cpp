// The command call of a database procedure with its return value.
#include "frame/procedure_call.h"

#include <string>

#include "frame/database.h"

namespace qv {

int32_t CallProcedure(ado::Command& command, std::shared_ptr<ado::Connection> connection, std::string_view procedure,
                      const std::vector<ProcedureInput>& inputs) {
  command.ActiveConnection = std::move(connection);
  command.CommandText = std::string(procedure);
  command.CommandType = ado::adCmdStoredProc;
  command.Parameters().Append(command.CreateParameter("RETURN_VALUE", ado::adInteger, ado::adParamReturnValue, 4));
  for (const ProcedureInput& input : inputs) {
    command.Parameters().Append(
        command.CreateParameter(input.name, input.type, ado::adParamInput, input.size, input.value));
  }
  TrapDatabaseFailures([&] { command.Execute(); });
  return command.Parameters().Item("RETURN_VALUE")->Value.CLng();
}

}  // namespace qv

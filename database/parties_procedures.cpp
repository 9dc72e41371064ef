// The parties' database procedure Provider_Del(@Id): deletes that provider's row and nothing else. An
// id that names no provider deletes nothing; purchases that name the provider keep their rows (their
// view joins the provider with a left join, so they stay listed).
#include "database/area_procedures.h"
#include "platform/ado.h"

namespace qv::database {

void RegisterPartiesProcedures() {
  ado::RegisterProcedure("Provider_Del", [](ado::ProcedureCall& call) {
    call.connection.Query("DELETE FROM [Provider_Main] WHERE [Id] = ?", {call.Arg("Id")});
    return 0;
  });
}

}  // namespace qv::database

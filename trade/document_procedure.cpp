// The command call of a trade document's database procedure.
#include "trade/document_procedure.h"

namespace qv {

int32_t CallDocumentProcedure(std::shared_ptr<ado::Connection> connection, std::string_view procedure,
                              const std::vector<ProcedureInput>& inputs) {
  return CallProcedure(*std::make_shared<ado::Command>(), std::move(connection), procedure, inputs);
}

}  // namespace qv

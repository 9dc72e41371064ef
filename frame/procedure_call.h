// The call of a database procedure through a command object: "RETURN_VALUE" as its first parameter,
// the inputs after it, and the procedure's answer read back. The job order's add and the trade
// documents' adds call their procedures so.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ado.h"
#include "platform/variant.h"

namespace qv {

struct ProcedureInput {
  const char* name;  // "@Coding"
  int type;          // an ado::DataType
  int32_t size;      // texts: the longest value in characters; 0 for other types
  Variant value;     // the property's text; the data layer converts it to the type
};

// Runs the stored procedure through `command` on the connection with "RETURN_VALUE" as its first
// parameter and the inputs after it in order, and returns "RETURN_VALUE". The caller creates the
// command (through the server's object creation or directly). A database failure writes the database
// error text and stops the request (TrapDatabaseFailures); other errors go up.
int32_t CallProcedure(ado::Command& command, std::shared_ptr<ado::Connection> connection, std::string_view procedure,
                      const std::vector<ProcedureInput>& inputs);

}  // namespace qv

// The call of a trade document's database procedure (Vendition_Insert, Prepare_Insert) through a
// command object on the shared connection, and the verdict that the add operations alert.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "database/trade_answers.h"
#include "platform/ado.h"
#include "platform/variant.h"

namespace qv {

// The procedure's answer when some product of the list lacks stock in the sending stock. Every other
// answer, 0 and negative ones included, is a success.
inline constexpr int32_t OutOfStock = database::kOutOfStock;
inline constexpr const char* kOutOfStockMessage = "失败!\\n请检查产品库存!某产品无库存";

struct ProcedureInput {
  const char* name;  // "@Coding"
  int type;          // an ado::DataType
  int32_t size;      // texts: the longest value in characters; 0 for other types
  Variant value;     // the property's text; the data layer converts it to the type
};

// Runs the stored procedure on the connection with "RETURN_VALUE" as its first parameter and the
// inputs after it in order, and returns "RETURN_VALUE". A database failure writes the database error
// text and stops the request (TrapDatabaseFailures); other errors go up.
int32_t CallDocumentProcedure(std::shared_ptr<ado::Connection> connection, std::string_view procedure,
                              const std::vector<ProcedureInput>& inputs);

}  // namespace qv

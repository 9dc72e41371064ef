// The call of a trade document's database procedure (Vendition_Insert, Prepare_Insert) through a
// command object on the shared connection, and the verdict that the add operations alert.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "database/trade_answers.h"
#include "frame/procedure_call.h"
#include "platform/ado.h"

namespace qv {

// The procedure's answers that are not plain successes: some product of the list lacks stock in the
// sending stock; a transfer's receiving stock does not exist; a document with the same number is
// stored already; a transfer names one stock twice. Every other answer, 0 and negative ones included,
// is a success.
inline constexpr int32_t OutOfStock = database::kOutOfStock;
inline constexpr int32_t DocumentNumberStored = database::kDocumentNumberStored;
inline constexpr int32_t SameStock = database::kSameStock;
inline constexpr const char* kOutOfStockMessage = "失败!\\n请检查产品库存!某产品无库存";
inline constexpr const char* kDocumentNumberStoredMessage = "单据编号已存在,请勿重复提交!";
inline constexpr const char* kSameStockMessage = "调出仓库和调入仓库不能相同!";
inline constexpr int32_t NoSuchReceivingStock = database::kNoSuchReceivingStock;
inline constexpr const char* kNoSuchStockMessage = "该仓库不存在!";

// Runs the stored procedure on the connection by CallProcedure (frame/procedure_call.h), on a command
// created directly rather than through the server's object creation, and returns "RETURN_VALUE".
int32_t CallDocumentProcedure(std::shared_ptr<ado::Connection> connection, std::string_view procedure,
                              const std::vector<ProcedureInput>& inputs);

}  // namespace qv

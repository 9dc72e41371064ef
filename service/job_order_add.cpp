// JobOrder::AddJobOrder: the new order through the database procedure Order_Insert, and the alert of
// its answer.
#include <array>
#include <utility>

#include "database/service_answers.h"
#include "platform/ado.h"
#include "platform/errors.h"
#include "service/job_order.h"

namespace qv {

namespace {

// Parameter sizes follow the properties' limits, so that no accepted value is refused or cut.
constexpr int32_t kClientNameSize = 300;
constexpr int32_t kReflectSize = 300;
constexpr int32_t kVenditionCodingSize = 20;
constexpr int32_t kCustomInfoSize = 1024;
constexpr int32_t kSerialNumSize = 100;
constexpr int32_t kRemarkSize = 300;

// The alert of each refusal of the procedure; they all go back.
constexpr std::array<std::pair<int32_t, const char*>, 5> kRefusals = {{
    {database::kNoSuchClient, "该客户不存在!\\n请重新填写客户名称!"},
    {database::kNoSuchSeller, "该销售员不存在!\\n请重新选择销售员!"},
    {database::kNoSuchSale, "销售单不存在!\\n请重新填写销售单编号"},
    {database::kProductNotInSale, "销售单内不包含此产品!\\n请重新选择产品"},
    {database::kInstallationExists, "安装工单已经存在!"},
}};

bool NeedsSale(const Variant& types) {
  if (!IsNumeric(types)) return false;
  const double type = types.CDbl();
  return type == JobOrder::JobType_Install || type == JobOrder::JobType_Delivery;
}

std::shared_ptr<ado::Command> NewCommand() {
  auto command = std::dynamic_pointer_cast<ado::Command>(CurrentServer().CreateObject("ADODB.Command"));
  if (!command) throw PlatformError(ErrorCode::CannotCreateObject, "ADODB.Command cannot be created");
  return command;
}

}  // namespace

void JobOrder::AddJobOrder() {
  // A property never assigned goes to the procedure as the empty text. The values are bound as
  // command parameters, so they are not quote-doubled (the setters refuse apostrophes anyway).
  for (Variant* property : {&state_, &types_, &vendition_coding_, &reflect_, &date_sell_, &seller_id_, &product_id_,
                            &custom_info_, &client_name_, &date_install_, &product_remark_, &product_serial_num_}) {
    *property = Variant(property->Text());
  }
  if (NeedsSale(types_)) {
    if (vendition_coding_.IsBlank()) fun().CueBox(Variant("请填写销售单据编号"), Variant(CueURL_Back));
  } else {
    vendition_coding_ = Variant(0);
  }

  std::shared_ptr<ado::Command> command = NewCommand();
  command->ActiveConnection = db().Conn();
  command->CommandText = "Order_Insert";
  command->CommandType = ado::adCmdStoredProc;
  command->Parameters().Append(
      command->CreateParameter("RETURN_VALUE", ado::adInteger, ado::adParamReturnValue, 4));
  auto append = [&](const char* name, int type, int32_t size, const Variant& value) {
    command->Parameters().Append(command->CreateParameter(name, type, ado::adParamInput, size, value));
  };
  append("@Client_Name", ado::adVarWChar, kClientNameSize, client_name_);
  append("@Reflect", ado::adVarWChar, kReflectSize, reflect_);
  append("@VenditionCoding", ado::adVarChar, kVenditionCodingSize, vendition_coding_);
  append("@CustomInfo", ado::adVarWChar, kCustomInfoSize, custom_info_);
  append("@Seller_Id", ado::adInteger, 0, seller_id_);
  append("@Types", ado::adTinyInt, 0, types_);
  append("@State", ado::adTinyInt, 0, state_);
  append("@Product_Id", ado::adInteger, 0, product_id_);
  append("@Product_SerialNum", ado::adVarChar, kSerialNumSize, product_serial_num_);
  // The requested installation time keeps its time of day; the purchase date is a day.
  append("@Date_Install", ado::adDBTimeStamp, 0, date_install_);
  append("@Date_Sell", ado::adDBDate, 0, date_sell_);
  append("@Product_Remark", ado::adVarWChar, kRemarkSize, product_remark_);
  TrapDatabaseFailures([&] { command->Execute(); });
  const int32_t answer = command->Parameters().Item("RETURN_VALUE")->Value.CLng();
  command.reset();

  for (const auto& [refusal, alert] : kRefusals) {
    if (answer == refusal) fun().CueBox(Variant(alert), Variant(CueURL_Back));
  }
  Succeed(AfterWrite::Nothing, "工单添加成功!");
}

}  // namespace qv

// Vendition: the property rules, the procedure call, and the statements and messages of the sales.
#include "trade/vendition.h"

#include "platform/text.h"
#include "trade/document_procedure.h"
#include "trade/document_rules.h"

namespace qv {

namespace {
// The state goes to the procedure as a byte.
const FieldRule kState = Within(RequiredChoiceRule("请选择单据状态!", "单据状态类型错误!", "请选择单据状态!",
                                                   Leads::ToFileNames, Stored::Trimmed),
                                kByteRange);
const FieldRule kSeller =
    RequiredChoiceRule("请选择销售员!", "销售员类型错误!", "请选择销售员!", Leads::ToFileNames, Stored::Trimmed);
const FieldRule kClient = OptionalTextRule(kClientNameWidth, R"(客户名称中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                           "客户名称的长度不能大于300字节");
}  // namespace

void Vendition::Vendition_ID(const Variant& v) { Assign(id_, v, DocumentIdRule()); }
void Vendition::Vendition_Coding(const Variant& v) { Assign(coding_, v, DocumentCodingRule()); }
void Vendition::Vendition_State(const Variant& v) { Assign(state_, v, kState); }
void Vendition::Vendition_SellerID(const Variant& v) { Assign(seller_id_, v, kSeller); }
void Vendition::Vendition_StockID(const Variant& v) { Assign(stock_id_, v, SendingStockRule()); }
void Vendition::Vendition_Total(const Variant& v) { Assign(total_, v, DocumentTotalRule()); }
void Vendition::Vendition_PayMode(const Variant& v) { Assign(pay_mode_, v, PayModeRule()); }
void Vendition::Vendition_Date(const Variant& v) { Assign(date_, v, DocumentDateRule()); }
void Vendition::Vendition_Client(const Variant& v) { Assign(client_, v, kClient); }
void Vendition::Vendition_Remark(const Variant& v) { Assign(remark_, v, DocumentRemarkRule()); }
void Vendition::Vendition_ProductList(const Variant& v) { Assign(product_list_, v, ProductListRule()); }

CountCheck Vendition::Existence() const {
  return {"Select Count(Id) From [Vendition_Order] Where [Id] = " + id_.Text(), "销售单不存在!"};
}

void Vendition::Vendition_Add() {
  // The client name's width is measured without its outer blanks; it is bound without them too, so
  // that a name the setter let through always fits its parameter.
  const int32_t answer = CallDocumentProcedure(
      db().Conn(), "Vendition_Insert",
      {{"@Coding", ado::adVarWChar, kCodingSize, coding_},
       {"@ClientName", ado::adVarWChar, kClientNameWidth, Variant(Trim(client_.Text()))},
       {"@StockId", ado::adInteger, 0, stock_id_},
       {"@SellerId", ado::adInteger, 0, seller_id_},
       {"@Total", ado::adCurrency, 0, total_},
       {"@State", ado::adTinyInt, 0, state_},
       {"@Payment", ado::adTinyInt, 0, pay_mode_},
       {"@AddDate", ado::adDBDate, 0, date_},
       {"@Remark", ado::adVarWChar, kRemarkWidth, remark_},
       {"@ProductList", ado::adVarWChar, kProductListSize, product_list_}});
  // Either verdict is alerted and leads to FileNames: a refusal does not go back to the form. A number
  // stored already is a form posted again: its sale is stored, so it is answered like a success.
  if (answer == OutOfStock) RefuseToFileNames(kOutOfStockMessage);
  Succeed(AfterWrite::Nothing, answer == DocumentNumberStored ? kDocumentNumberStoredMessage : "添加成功!",
          FormKept::Yes);
}

void Vendition::VenditionList() { Arr_VenditionList = ListPage("Vendition_Order", ""); }

void Vendition::ChangeState() {
  Quote({&id_});
  Change({.existence = Existence(),
          .duplicates = {},
          .update = "Update [Finance_Vendition_Order] Set [State] = 1 Where [Id] =" + id_.Text(),
          .after = AfterWrite::Nothing,
          .success = "支付状态已改变!"});
}

void Vendition::ShowVendition() {
  Quote({&id_});
  Show({.existence = Existence(),
        .select = "Select * From [Vendition_Order] Where [Id] = " + id_.Text(),
        .into = {&id_, &coding_, &seller_id_, &stock_id_, &client_, &total_, &state_, &pay_mode_, &date_,
                 &remark_}});
  Arr_OrderProduct = db().Execute("Select * From [Vendition_Product] Where [OrderId] = " + id_.Text(), "", StrType_Arr);
}

}  // namespace qv

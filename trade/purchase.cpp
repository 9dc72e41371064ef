// Purchase: the property rules, the procedure statement, and the statements and messages of the
// purchases.
#include "trade/purchase.h"

#include "trade/document_procedure.h"
#include "trade/document_rules.h"

namespace qv {

namespace {
const FieldRule kProvider =
    RequiredChoiceRule("请选择供应商!", "供应商类型错误!", "请选择供应商!", Leads::ToFileNames, Stored::Trimmed);
}  // namespace

void Purchase::Purchase_ID(const Variant& v) { Assign(id_, v, DocumentIdRule()); }
void Purchase::Purchase_Coding(const Variant& v) { Assign(coding_, v, DocumentCodingRule()); }
void Purchase::Purchase_ProviderID(const Variant& v) { Assign(provider_id_, v, kProvider); }
void Purchase::Purchase_StockID(const Variant& v) { Assign(stock_id_, v, ReceivingStockRule()); }
void Purchase::Purchase_Total(const Variant& v) { Assign(total_, v, DocumentTotalRule()); }
void Purchase::Purchase_PayMode(const Variant& v) { Assign(pay_mode_, v, PayModeRule()); }
void Purchase::Purchase_Date(const Variant& v) { Assign(date_, v, DocumentDateRule()); }
void Purchase::Purchase_Remark(const Variant& v) { Assign(remark_, v, DocumentRemarkRule()); }
void Purchase::Purchase_ProductList(const Variant& v) { Assign(product_list_, v, ProductListRule()); }

void Purchase::PurchaseAdd() {
  Quote({&coding_, &provider_id_, &stock_id_, &total_, &pay_mode_, &date_, &remark_, &product_list_});
  const Variant answer =
      db().Execute("[Insert_PurchaseOrder] @Coding='" + coding_.Text() + "',@ProviderID=" + provider_id_.Text() +
                       ",@StockID=" + stock_id_.Text() + ",@Total=" + total_.Text() + ",@PayMode=" + pay_mode_.Text() +
                       ",@OrderDate='" + date_.Text() + "',@Remark='" + remark_.Text() + "',@ProductList='" +
                       product_list_.Text() + "'",
                   "", StrType_Fun);
  // A number stored already is a form posted again: its purchase is stored, so the answer leads to
  // the list like a success and the form shows fresh when the user goes back to it.
  Succeed(AfterWrite::Nothing, answer.CLng() == DocumentNumberStored ? kDocumentNumberStoredMessage : "进货单添加成功!",
          FormKept::Yes);
}

void Purchase::PurchaseList() { Arr_PurchaseList = ListPage("VIEW_PurchaseOrder", ""); }

void Purchase::ShowPurchase() {
  Quote({&id_});
  // The targets in into follow the view's column order, where the stock comes before the provider,
  // the reverse of PurchaseAdd. Purchase_List reads the same view by position, so a change to its
  // columns touches both.
  Show({.existence = {"Select Count(Id) From [Finance_Purchase_Order] Where [Id] = " + id_.Text(), "进货单不存在!"},
        .select = "Select * From [VIEW_PurchaseOrder] Where [Id] = " + id_.Text(),
        .into = {&id_, &coding_, &stock_id_, &provider_id_, &total_, &pay_mode_, &date_, &remark_}});
  Arr_OrderProduct =
      db().Execute("Select * From [VIEW_PurchaseOrder_Product] Where [OrderId] = " + id_.Text(), "", StrType_Arr);
}

}  // namespace qv

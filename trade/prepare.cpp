// Prepare: the property rules, the procedure call, and the statements and messages of the transfers.
#include "trade/prepare.h"

#include "trade/document_procedure.h"
#include "trade/document_rules.h"

namespace qv {

// Checks a transfer's properties with the shared document rules, then either sends them to the
// insert procedure or reads a stored transfer back into the same members. Prepare_Add binds the
// values as typed parameters, while ShowPrepare builds SQL text from the id and so quotes it
// first. After ShowPrepare the stock members hold names, which no longer suit the integer
// parameters of Prepare_Add.
void Prepare::Prepare_ID(const Variant& v) { Assign(id_, v, DocumentIdRule()); }
void Prepare::Prepare_Coding(const Variant& v) { Assign(coding_, v, DocumentCodingRule()); }
void Prepare::Prepare_InStockID(const Variant& v) { Assign(in_stock_id_, v, ReceivingStockRule()); }
void Prepare::Prepare_OutStockID(const Variant& v) { Assign(out_stock_id_, v, SendingStockRule()); }
void Prepare::Prepare_Date(const Variant& v) { Assign(date_, v, DocumentDateRule()); }
void Prepare::Prepare_Remark(const Variant& v) { Assign(remark_, v, DocumentRemarkRule()); }
void Prepare::Prepare_ProductList(const Variant& v) { Assign(product_list_, v, ProductListRule()); }

void Prepare::Prepare_Add() {
  const int32_t answer = CallDocumentProcedure(db().Conn(), "Prepare_Insert",
                                               {{"@Coding", ado::adVarWChar, kCodingSize, coding_},
                                                {"@OutStockId", ado::adInteger, 0, out_stock_id_},
                                                {"@InStockId", ado::adInteger, 0, in_stock_id_},
                                                {"@AddDate", ado::adDBDate, 0, date_},
                                                {"@Remark", ado::adVarWChar, kRemarkWidth, remark_},
                                                {"@ProductList", ado::adVarWChar, kProductListSize, product_list_}});
  // Stock missing and an unknown receiving stock are alerted and lead to FileNames; one stock named
  // twice goes back to the form. A number stored already is a form posted again: its transfer is
  // stored, so it is answered like a success.
  if (answer == SameStock) fun().CueBox(Variant(kSameStockMessage), Variant(CueURL_Back));
  if (answer == OutOfStock) RefuseToFileNames(kOutOfStockMessage);
  if (answer == NoSuchReceivingStock) RefuseToFileNames(kNoSuchStockMessage);
  Succeed(AfterWrite::Nothing, answer == DocumentNumberStored ? kDocumentNumberStoredMessage : "调配成功!",
          FormKept::Yes);
}

void Prepare::Prepare_List() { Arr_PrepareList = ListPage("PrepareShow", ""); }

void Prepare::ShowPrepare() {
  Quote({&id_});
  // The targets are filled in the view's column order, so a column added or moved in PrepareShow
  // shifts the values.
  Show({.existence = {"Select Count(Id) From [PrepareShow] Where [Id] = " + id_.Text(), "调拨单不存在!"},
        .select = "Select * From [PrepareShow] Where [Id] = " + id_.Text(),
        .into = {&id_, &coding_, &out_stock_id_, &in_stock_id_, &date_, &remark_}});
  // Runs after Show has refilled id_, so the rows belong to the transfer just loaded.
  Arr_PrepareProduct = db().Execute("Select * From [PrepareProduct] Where [OrderId] = " + id_.Text(), "", StrType_Arr);
}

}  // namespace qv

// Purchase (COM name "Purchase"): one purchase order, goods bought from a provider and received into a
// stock. It validates the purchase's fields on assignment, adds a purchase through the procedure
// Insert_PurchaseOrder (one statement text), lists the purchases of the view VIEW_PurchaseOrder and
// loads one purchase with its product rows. Purchases are never changed or deleted.
#pragma once
#include "frame/entity.h"

namespace qv {

class Purchase : public Entity {
 public:
  Variant Arr_PurchaseList;  // the page PurchaseList loaded
  Variant Arr_OrderProduct;  // the product rows of the purchase ShowPurchase loaded, or Empty

  // Each setter stores the value, then tests it; a refusal alerts and stops the request.
  void Purchase_ID(const Variant& v);
  const Variant& Purchase_ID() const { return id_; }
  void Purchase_Coding(const Variant& v);
  const Variant& Purchase_Coding() const { return coding_; }
  void Purchase_ProviderID(const Variant& v);
  const Variant& Purchase_ProviderID() const { return provider_id_; }
  void Purchase_StockID(const Variant& v);
  const Variant& Purchase_StockID() const { return stock_id_; }
  void Purchase_Total(const Variant& v);
  const Variant& Purchase_Total() const { return total_; }
  void Purchase_PayMode(const Variant& v);
  const Variant& Purchase_PayMode() const { return pay_mode_; }
  void Purchase_Date(const Variant& v);
  const Variant& Purchase_Date() const { return date_; }
  void Purchase_Remark(const Variant& v);
  const Variant& Purchase_Remark() const { return remark_; }
  void Purchase_ProductList(const Variant& v);
  const Variant& Purchase_ProductList() const { return product_list_; }

  void PurchaseAdd();
  void PurchaseList();
  // Loads the purchase of Purchase_ID: after it the stock, provider and pay-mode properties hold the
  // view's names, not ids.
  void ShowPurchase();

 private:
  Variant id_, coding_, provider_id_, stock_id_, total_, pay_mode_, date_, remark_, product_list_;
};

}  // namespace qv

// Vendition (COM name "Vendition"): one sales order, goods sent out of one stock to a client by a
// seller. It validates the sale's fields on assignment, adds a sale through the database procedure
// Vendition_Insert, lists the sales of the view Vendition_Order, loads one sale with its product rows,
// and marks a sale paid.
#pragma once
#include "frame/entity.h"

namespace qv {

class Vendition : public Entity {
 public:
  Variant Arr_VenditionList;  // the page VenditionList loaded
  Variant Arr_OrderProduct;   // the product rows of the sale ShowVendition loaded

  // Each setter stores the value, then tests it; a refusal alerts and stops the request.
  void Vendition_ID(const Variant& v);
  const Variant& Vendition_ID() const { return id_; }
  void Vendition_Coding(const Variant& v);
  const Variant& Vendition_Coding() const { return coding_; }
  void Vendition_State(const Variant& v);
  const Variant& Vendition_State() const { return state_; }
  void Vendition_SellerID(const Variant& v);
  const Variant& Vendition_SellerID() const { return seller_id_; }
  void Vendition_StockID(const Variant& v);
  const Variant& Vendition_StockID() const { return stock_id_; }
  void Vendition_Total(const Variant& v);
  const Variant& Vendition_Total() const { return total_; }
  void Vendition_PayMode(const Variant& v);
  const Variant& Vendition_PayMode() const { return pay_mode_; }
  void Vendition_Date(const Variant& v);
  const Variant& Vendition_Date() const { return date_; }
  void Vendition_Client(const Variant& v);
  const Variant& Vendition_Client() const { return client_; }
  void Vendition_Remark(const Variant& v);
  const Variant& Vendition_Remark() const { return remark_; }
  void Vendition_ProductList(const Variant& v);
  const Variant& Vendition_ProductList() const { return product_list_; }

  // Adds the sale through Vendition_Insert and alerts its verdict (to FileNames). The values are
  // bound as command parameters as they were validated, never quote-doubled.
  void Vendition_Add();
  void VenditionList();
  // Marks the sale of Vendition_ID paid.
  void ChangeState();
  // Loads the sale of Vendition_ID into the properties (the view's texts, not ids) and its rows.
  void ShowVendition();

 private:
  CountCheck Existence() const;
  Variant id_, coding_, state_, seller_id_, stock_id_, total_, pay_mode_, date_, client_, remark_,
      product_list_;
};

}  // namespace qv

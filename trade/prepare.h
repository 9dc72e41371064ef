// Prepare (COM name "Prepare"): one same-price transfer of products from a sending stock to a
// receiving stock. It validates the transfer's fields on assignment, adds a transfer through the
// database procedure Prepare_Insert, lists the transfers of the view PrepareShow, and loads one
// transfer with its product rows.
#pragma once
#include "frame/entity.h"

namespace qv {

class Prepare : public Entity {
 public:
  Variant Arr_PrepareList;     // the page Prepare_List loaded
  Variant Arr_PrepareProduct;  // the product rows of the transfer ShowPrepare loaded

  // Each setter stores the value, then tests it; a refusal alerts and stops the request.
  void Prepare_ID(const Variant& v);
  const Variant& Prepare_ID() const { return id_; }
  void Prepare_Coding(const Variant& v);
  const Variant& Prepare_Coding() const { return coding_; }
  void Prepare_InStockID(const Variant& v);
  const Variant& Prepare_InStockID() const { return in_stock_id_; }
  void Prepare_OutStockID(const Variant& v);
  const Variant& Prepare_OutStockID() const { return out_stock_id_; }
  void Prepare_Date(const Variant& v);
  const Variant& Prepare_Date() const { return date_; }
  void Prepare_Remark(const Variant& v);
  const Variant& Prepare_Remark() const { return remark_; }
  void Prepare_ProductList(const Variant& v);
  const Variant& Prepare_ProductList() const { return product_list_; }

  // Adds the transfer through Prepare_Insert and alerts its verdict (to FileNames). The values are
  // bound as command parameters as they were validated, never quote-doubled.
  void Prepare_Add();
  void Prepare_List();
  // Loads the transfer of Prepare_ID into the properties (the stocks' names, not ids) and its rows.
  void ShowPrepare();

 private:
  Variant id_, coding_, in_stock_id_, out_stock_id_, date_, remark_, product_list_;
};

}  // namespace qv

// Finance (COM name "Finance"): the stocks (warehouses) in the table Finance_Stock_Name, which the
// trade documents deliver to, ship from and move between. No setter trims; the add and the change
// store the values trimmed. The remark is stored HTML-encoded and tested in that form. The delete
// runs the procedure StockName_Del, which refuses a stock that documents name.
#pragma once
#include "frame/entity.h"

namespace qv {

class Finance : public Entity {
 public:
  Variant Arr_StockNameList;  // the page StockNameList loaded

  void StockName_ID(const Variant& v);
  const Variant& StockName_ID() const { return id_; }
  void StockName_Name(const Variant& v);
  const Variant& StockName_Name() const { return name_; }
  void StockName_Coding(const Variant& v);
  const Variant& StockName_Coding() const { return coding_; }
  void StockName_Remark(const Variant& v);
  const Variant& StockName_Remark() const { return remark_; }

  void StockNameList();
  void AddStockName();
  void DelStockName();
  void ShowStockName();
  // Refuses an id that names no stock with the show's "该仓库不存在!".
  void ModifiStockName();

 private:
  CountCheck Existence() const;
  void TrimAndQuoteTexts();
  Variant id_, name_, coding_, remark_;
};

}  // namespace qv

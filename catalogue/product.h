// Product (COM name "Product"): the catalogue's record class. One object serves four record kinds:
// maintain codes, fail codes, the product sort tree with its brand configuration, and products. They
// share only FileNames; each kind's operations read and write only its own properties and row arrays.
// Creation takes the request context and opens the object's own DataBase; release clears the context.
#pragma once
#include "frame/entity.h"

namespace qv {

class Product : public Entity {
 public:
  // The row arrays (field, then row, in the column order of the query; Empty when no row was found).
  // Each is written by its operation and read by the pages right after it; a caller may replace them.
  Variant Arr_MCList;       // one page of maintain codes (MaintainCodeList)
  Variant Arr_MC;           // the maintain code of MaintainCode_ID (MaintainCodeOne)
  Variant Arr_FCList;       // one page of fail codes (FailCodeList)
  Variant Arr_FC;           // the fail code of FailCode_ID (FailCodeOne)
  Variant Arr_PSList;       // one page of product sorts (ProductSortList)
  Variant Arr_PS;           // the sort of Sort_ID (ProductSortOne)
  Variant Arr_PSConfig;     // the brand's configuration rows (ProductSortOne)
  Variant Arr_Product;      // the product of Product_ID (ProductOne)
  Variant Arr_ProductList;  // one page of products (ProductList)

  // Maintain codes and fail codes
  // Each setter stores the value, then tests it; a refusal alerts and stops the request.
  void MaintainCode_ID(const Variant& v);
  const Variant& MaintainCode_ID() const { return mc_id_; }
  void MaintainCode_Coding(const Variant& v);
  const Variant& MaintainCode_Coding() const { return mc_coding_; }
  void MaintainCode_Name(const Variant& v);
  const Variant& MaintainCode_Name() const { return mc_name_; }
  void MaintainCode_Price(const Variant& v);
  const Variant& MaintainCode_Price() const { return mc_price_; }
  void MaintainCode_VipPrice(const Variant& v);
  const Variant& MaintainCode_VipPrice() const { return mc_vip_price_; }

  void MaintainCodeAdd();
  void MaintainCodeModifi();
  void MaintainCodeDel();
  void MaintainCodeList();
  void MaintainCodeOne();

  void FailCode_ID(const Variant& v);
  const Variant& FailCode_ID() const { return fc_id_; }
  void FailCode_Name(const Variant& v);
  const Variant& FailCode_Name() const { return fc_name_; }
  void FailCode_Coding(const Variant& v);
  const Variant& FailCode_Coding() const { return fc_coding_; }
  // The packed maintain-code list: maintain code ids joined by "|".
  void FailCode_MCList(const Variant& v);
  const Variant& FailCode_MCList() const { return fc_mc_list_; }

  void FailCodeList();
  void FailCodeAdd();
  void FailCode_ModifiMCList();  // answers with the closing alert
  void FailCodeOne();
  void FailCodeModifi();
  void FailCodeDel();

 private:
  Variant mc_id_, mc_coding_, mc_name_, mc_price_, mc_vip_price_;
  Variant fc_id_, fc_name_, fc_coding_, fc_mc_list_;
  // End of maintain codes and fail codes

 public:
  // Product sorts, brand configuration and products
  // The sort types, compared as numbers (the text "2" and the number 2 are the same brand).
  static constexpr int SortType_Category = 1;  // 产品大类, top level (parent 0)
  static constexpr int SortType_Brand = 2;     // 产品品牌, under a category; has a configuration row
  static constexpr int SortType_Series = 3;    // 产品系列, under a brand

  void Sort_ID(const Variant& v);
  const Variant& Sort_ID() const { return sort_id_; }
  void Sort_SortId(const Variant& v);  // the parent's id; an empty one is stored as 0
  const Variant& Sort_SortId() const { return sort_parent_; }
  void Sort_Name(const Variant& v);
  const Variant& Sort_Name() const { return sort_name_; }
  void Sort_Type(const Variant& v);
  const Variant& Sort_Type() const { return sort_type_; }
  void Sort_Remark(const Variant& v);
  const Variant& Sort_Remark() const { return sort_remark_; }
  void SortConfig_ID(const Variant& v);
  const Variant& SortConfig_ID() const { return config_id_; }
  void SortConfig_SortId(const Variant& v);
  const Variant& SortConfig_SortId() const { return config_sort_; }
  // The brand's product and job order custom item names: names joined by "|".
  void SortConfig_ProInfo(const Variant& v);
  const Variant& SortConfig_ProInfo() const { return config_product_items_; }
  void SortConfig_OrdInfo(const Variant& v);
  const Variant& SortConfig_OrdInfo() const { return config_order_items_; }
  // The fail codes offered for the brand's job orders: fail code ids joined by "|".
  void SortConfig_FailCode(const Variant& v);
  const Variant& SortConfig_FailCode() const { return config_fail_codes_; }
  void SortConfig_MaintainTerm(const Variant& v);  // warranty days; may be empty but for a brand
  const Variant& SortConfig_MaintainTerm() const { return config_term_; }

  void AddSort();
  void DelProductSort();  // the sort with what hangs below it, by its stored type
  void ProductSortList();
  void ProductSortOne();  // for a brand also its configuration (empty when it has no row)
  void ProductSortModifi();

  void Product_ID(const Variant& v);
  const Variant& Product_ID() const { return product_id_; }
  void Product_Name(const Variant& v);
  const Variant& Product_Name() const { return product_name_; }
  void Product_SortID(const Variant& v);
  const Variant& Product_SortID() const { return product_sort_; }
  void Product_Provider(const Variant& v);
  const Variant& Product_Provider() const { return product_provider_; }
  // The values of the brand's product custom items, in their order, joined by "|".
  void Product_CustomInfo(const Variant& v);
  const Variant& Product_CustomInfo() const { return product_custom_info_; }
  void Product_Remark(const Variant& v);
  const Variant& Product_Remark() const { return product_remark_; }

  void AddProdcut();
  void ModifiProduct();
  void DelProduct();  // also empties the application (the lookup cache and the shared connection)
  void ProductOne();
  void ProductList();

 private:
  void RefuseEmptyTerm();                             // a brand needs its warranty term
  void DeleteWithConfig(const std::string& id);       // the sort and any configuration row of its id
  void DeleteBrandWithSeries(const std::string& id);  // its series, its configuration row, itself

  Variant sort_id_, sort_parent_, sort_name_, sort_type_, sort_remark_;
  Variant config_id_, config_sort_, config_product_items_, config_order_items_, config_fail_codes_, config_term_;
  Variant product_id_, product_name_, product_sort_, product_provider_, product_custom_info_, product_remark_;
  // End of product sorts, brand configuration and products
};

}  // namespace qv

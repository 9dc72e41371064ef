// Product: the products (table Product_Product), each filed under a node of the sort tree with the
// values of its brand's product custom items: the property rules, statements and messages. The add
// and change clear the lookup cache, so that the job order pages offer the product at once; the
// delete empties the whole application, as it always did.
#include <string>

#include "catalogue/product.h"

namespace qv {

namespace {
const FieldRule kId = KeyIdRule("产品ID为空", "ID只能是数字!", "产品无效!");
const FieldRule kName = ProductNameRule(100, "请填写产品名称!", R"(产品名称含有['"-!=;:()@%*+/\-]等非法字符!)",
                                         "产品名称长度不能大于100字节");
const FieldRule kSort = RequiredChoiceRule("请选择产品所属分类!", "请正确选择产品分类!", "产品分类无效!");
// The provider travels in the change form's packed record with the name, so it keeps the same rule.
const FieldRule kProvider = ProductNameRule(150, "请填写产品供应商名称!",
                                             R"(产品供应商名称含有['"-!=;:()@%*+/\-]等非法字符!)",
                                             "产品供应商名称长度不能大于150个字节");
// Values hold any character their packing can carry: "2027-01-02" and "白/灰" are values.
const FieldRule kCustomInfo = ItemValuesRule(680, "产品信息总长度不能大于680个字节", "产品信息格式无效!");
const FieldRule kRemark =
    OptionalTextRule(280, R"(产品备注含有['"-!=;:()@%*+/\-]等非法字符!)", "产品备注长度不能大于280个字节");

// Shared by change, delete and show, so a missing product gives the same message in all three. The
// id stands unquoted because the column is an integer; Product_ID must have run first, as an empty
// id would leave the Where clause without its right side.
CountCheck Existence(const std::string& id) {
  return {"Select Count(Id) From [Product_Product] Where [ID] = " + id, "该产品不存在!"};
}
}  // namespace

void Product::Product_ID(const Variant& v) { Assign(product_id_, v, kId); }
void Product::Product_Name(const Variant& v) { Assign(product_name_, v, kName); }
void Product::Product_SortID(const Variant& v) { Assign(product_sort_, v, kSort); }
void Product::Product_Provider(const Variant& v) { Assign(product_provider_, v, kProvider); }
void Product::Product_Remark(const Variant& v) { Assign(product_remark_, v, kRemark); }

void Product::Product_CustomInfo(const Variant& v) { Assign(product_custom_info_, v, kCustomInfo); }

void Product::AddProdcut() {
  Quote({&product_name_, &product_sort_, &product_provider_, &product_custom_info_, &product_remark_});
  const std::string name = product_name_.Text();
  Add({.duplicates = {{"Select Count(Id) From [Product_Product] Where [Name] = '" + name + "'",
                       "添加失败:" + Bracketed(name) + "已经存在!"}},
       .insert = "Insert Into [Product_Product] ([Name],[SortId],[Provider],[CustomInfo],[Remark]) Values ('" + name +
                 "'," + product_sort_.Text() + ",'" + product_provider_.Text() + "','" + product_custom_info_.Text() +
                 "','" + product_remark_.Text() + "')",
       .after = AfterWrite::ClearLookupCache,
       .success = "产品添加成功!",
       .form = FormKept::Yes});
}

void Product::ModifiProduct() {
  Quote({&product_id_, &product_name_, &product_sort_, &product_provider_, &product_custom_info_, &product_remark_});
  const std::string id = product_id_.Text(), name = product_name_.Text();
  Change({.existence = Existence(id),
          .duplicates = {{"Select Count(Id) From [Product_Product] Where [Name] = '" + name + "' And [Id] <> " + id,
                          "修改失败:" + Bracketed(name) + "已经存在!"}},
          .update = "Update [Product_Product] Set [Name] = '" + name + "',[SortId] = " + product_sort_.Text() +
                    ",[Provider] = '" + product_provider_.Text() + "',[CustomInfo] = '" +
                    product_custom_info_.Text() + "',[Remark] = '" + product_remark_.Text() + "' Where [Id] = " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = Bracketed(name) + "修改成功!",
          .form = FormKept::Yes});
}

void Product::DelProduct() {
  Quote({&product_id_});
  const std::string id = product_id_.Text();
  // A Delete that matches no row is no error in SQL, so the existence count is what tells the user
  // that the product was already gone.
  Delete({.existence = Existence(id),
          .statement = "Delete From [Product_Product] Where [Id] = " + id,
          .after = AfterWrite::ClearApplication,
          .success = "删除成功!"});
}

void Product::ProductOne() {
  Quote({&product_id_});
  const std::string id = product_id_.Text();
  // The fields are filled by position: the table's columns are Id, Name, SortId, Provider,
  // CustomInfo, Remark, and the list below must keep that order. Product_Modifi then reads the
  // loaded values through the getters.
  Arr_Product = Show({.existence = Existence(id),
                      .select = "Select * From [Product_Product] Where [ID] = " + id,
                      .into = {&product_id_, &product_name_, &product_sort_, &product_provider_,
                               &product_custom_info_, &product_remark_}});
}

// Product_List sets the page name with FileNames before this call, then reads the rows by column
// number: 2 is the sort id and 5 the remark.
void Product::ProductList() { Arr_ProductList = ListPage("Product_Product", ""); }

}  // namespace qv

// Product: the product sort tree (table Product_Sort) and each brand's configuration row (table
// Product_SortConfig): the property rules, statements and messages, and the delete that takes a
// sort's branches with it. Every write clears the lookup cache, from which the job order pages offer
// the sorts and the brands' configurations.
#include <string>

#include "catalogue/product.h"
#include "platform/row_array.h"

namespace qv {

namespace {
constexpr const char* kBadList = R"(产品自定义信息含有['"-!=;:()@%*+/\-]等非法字符!)";
// The three lists share one limit, so that the one message they share states it truly.
constexpr int kListWidth = 400;
constexpr const char* kListTooWide = "产品自定义信息长度不能大于400字节";
constexpr const char* kItemListInvalid = "产品自定义信息格式无效!";
constexpr const char* kNotFound = "无此产品分类";

const FieldRule kId = KeyIdRule("分类ID为空", "ID只能是数字!", "无效分类!");
const FieldRule kParent = OptionalChoiceRule("ID只能是数字!");
const FieldRule kName = ProductNameRule(100, "请填写分类名称!", R"(分类名称含有['"-!=;:()@%*+/\-]等非法字符!)",
                                         "分类名称的长度不能大于100字节");
const FieldRule kType = RequiredChoiceRule("请选择分类类型!", "分类类型无效!", "请选择分类类型");
const FieldRule kRemark =
    OptionalTextRule(300, R"(备注含有['"-!=;:()@%*+/\-]等非法字符!)", "备注的长度不得大于300字节!");
const FieldRule kConfigId = KeyIdRule("分类配置Id为空!", "分类配置无效!", "分类配置无效");
const FieldRule kConfigSort = KeyIdRule("分类Id为空", "分类Id无效", "分类Id无效");
const FieldRule kItemNames = OptionalTextRule(kListWidth, kBadList, kListTooWide);
// The empty list passes untested; any other must be fail code ids joined by "|".
const FieldRule kFailCodes{Stored::AsGiven,
                           "",
                           kListWidth,
                           {{Check::BadWord, kBadList}, {Check::TooWide, kListTooWide}, {Check::NotIdList, "故障代码列表无效!"}}};
// The empty term passes here; the add and change of a brand refuse it.
const FieldRule kTerm{Stored::AsGiven, "", 0, {{Check::NotNumeric, "保修日期只能是数字!"}}};

CountCheck Existence(const std::string& id) {
  return {"Select Count(Id) From [Product_Sort] Where [ID] = " + id, kNotFound};
}

CountCheck NameInUse(const std::string& name, const std::string& other_than_id = {}) {
  std::string count = "Select Count(Id) From [Product_Sort] Where [Name] = '" + name + "'";
  if (!other_than_id.empty()) count += " And [Id]<>" + other_than_id;
  return {count, "添加失败:\\n" + Bracketed(name) + "已经存在!"};
}

bool IsBrand(const Variant& type) { return IsNumeric(type) && type.CDbl() == Product::SortType_Brand; }

std::string ConfigInsert(const Product& p, const std::string& sort_id) {
  return "Insert Into [Product_SortConfig] ([SortId],[Product_Info],[Order_Info],[FailCode_Id],[MaintainTerm]) Values (" +
         sort_id + ",'" + p.SortConfig_ProInfo().Text() + "','" + p.SortConfig_OrdInfo().Text() + "','" +
         p.SortConfig_FailCode().Text() + "'," + p.SortConfig_MaintainTerm().Text() + ")";
}

std::string ConfigUpdate(const Product& p, const std::string& sort_id) {
  return "Update [Product_SortConfig] Set [Product_Info] = '" + p.SortConfig_ProInfo().Text() + "',[Order_Info] = '" +
         p.SortConfig_OrdInfo().Text() + "',[FailCode_ID] = '" + p.SortConfig_FailCode().Text() +
         "',[MaintainTerm] = " + p.SortConfig_MaintainTerm().Text() + " Where [SortId] = " + sort_id;
}
}  // namespace

void Product::Sort_ID(const Variant& v) { Assign(sort_id_, v, kId); }
void Product::Sort_SortId(const Variant& v) { Assign(sort_parent_, v, kParent); }
void Product::Sort_Name(const Variant& v) { Assign(sort_name_, v, kName); }
void Product::Sort_Type(const Variant& v) { Assign(sort_type_, v, kType); }
void Product::Sort_Remark(const Variant& v) { Assign(sort_remark_, v, kRemark); }
void Product::SortConfig_ID(const Variant& v) { Assign(config_id_, v, kConfigId); }
void Product::SortConfig_SortId(const Variant& v) { Assign(config_sort_, v, kConfigSort); }
void Product::SortConfig_FailCode(const Variant& v) { Assign(config_fail_codes_, v, kFailCodes); }
void Product::SortConfig_MaintainTerm(const Variant& v) { Assign(config_term_, v, kTerm); }

void Product::SortConfig_ProInfo(const Variant& v) {
  Assign(config_product_items_, v, kItemNames);
  if (!IsItemList(config_product_items_.Text())) fun().CueBox(Variant(kItemListInvalid), Variant(CueURL_Back));
}

void Product::SortConfig_OrdInfo(const Variant& v) {
  Assign(config_order_items_, v, kItemNames);
  if (!IsItemList(config_order_items_.Text())) fun().CueBox(Variant(kItemListInvalid), Variant(CueURL_Back));
}

void Product::RefuseEmptyTerm() {
  if (config_term_.IsBlank()) fun().CueBox(Variant("请填写保修日期!"), Variant(CueURL_Back));
}

void Product::AddSort() {
  Quote({&sort_parent_, &sort_name_, &sort_type_, &sort_remark_, &config_product_items_, &config_order_items_,
         &config_fail_codes_, &config_term_});
  const std::string name = sort_name_.Text();
  const bool brand = IsBrand(sort_type_);
  // One transaction from the name test to the configuration row: no other add of the name between.
  db().InTransaction([&] {
    RefuseWhenFound({NameInUse(name)});
    if (brand) RefuseEmptyTerm();
    db().Execute("Insert Into [Product_Sort] ([SortId],[Name],[Type],[Remark]) Values (" + sort_parent_.Text() +
                     ",'" + name + "'," + sort_type_.Text() + ",'" + sort_remark_.Text() + "')",
                 "", StrType_Conn);
    if (brand) {
      // The new sort's id, found by its name, which no other sort has.
      config_sort_ = db().Execute("Select [Id] From [Product_Sort] Where [Name] = '" + name + "'", "", StrType_Fun);
      db().Execute(ConfigInsert(*this, config_sort_.Text()), "", StrType_Conn);
    }
  });
  Succeed(AfterWrite::ClearLookupCache, Bracketed(name) + "添加成功!", FormKept::Yes);
}

void Product::ProductSortModifi() {
  Quote({&sort_id_, &sort_parent_, &sort_name_, &sort_type_, &sort_remark_});
  const std::string id = sort_id_.Text(), name = sort_name_.Text();
  const bool brand = IsBrand(sort_type_);
  db().InTransaction([&] {
    RefuseWhenMissing(Existence(id));
    RefuseWhenFound({NameInUse(name, id)});
    if (brand) {
      RefuseEmptyTerm();
      Quote({&config_product_items_, &config_order_items_, &config_fail_codes_, &config_term_});
    }
    db().Execute("Update [Product_Sort] Set [SortId] = " + sort_parent_.Text() + ",[Name] = '" + name +
                     "',[Type] = " + sort_type_.Text() + ",[Remark] = '" + sort_remark_.Text() +
                     "' Where [Id] = " + id,
                 "", StrType_Conn);
    if (brand) {
      // A sort changed into a brand gets its configuration row here, as an added brand does.
      const bool has_row = Count("Select Count(Id) From [Product_SortConfig] Where [SortId] = " + id) > 0;
      db().Execute(has_row ? ConfigUpdate(*this, id) : ConfigInsert(*this, id), "", StrType_Conn);
    }
  });
  Succeed(AfterWrite::ClearLookupCache, Bracketed(name) + "修改成功!!", FormKept::Yes);
}

void Product::DeleteWithConfig(const std::string& id) {
  db().Execute("Delete From [Product_SortConfig] Where [SortId] = " + id, "", StrType_Conn);
  db().Execute("Delete From [Product_Sort] Where [Id] = " + id, "", StrType_Conn);
}

void Product::DeleteBrandWithSeries(const std::string& id) {
  db().Execute("Delete From [Product_Sort] Where [SortId] = " + id, "", StrType_Conn);
  DeleteWithConfig(id);
}

// By the stored type: a category with its brands, their series and configuration rows; a brand with
// its series and configuration row; a series alone. A category or series that was once a brand
// still has that configuration row, and it goes with the sort. A sort of any other type is refused, since the
// tree's shape says nothing about what hangs below it. Products stay with their sort ids.
void Product::DelProductSort() {
  Quote({&sort_id_});
  const std::string id = sort_id_.Text();
  // One transaction: a failing delete leaves the tree as it was, never half of it gone.
  db().InTransaction([&] {
    RefuseWhenMissing(Existence(id));
    sort_type_ = db().Execute("Select [Type] From [Product_Sort] Where [ID] = " + id, "", StrType_Fun);
    const double type = IsNumeric(sort_type_) ? sort_type_.CDbl() : 0;
    if (type == SortType_Category) {
      const Variant brands = db().Execute("Select [Id] From [Product_Sort] Where [SortId] = " + id, "", StrType_Arr);
      if (brands.IsRows()) {
        const RowArray& rows = brands.Rows();
        for (int r = 0; r < rows.RowCount(); ++r) DeleteBrandWithSeries(rows.At(0, r).Text());
      }
      DeleteWithConfig(id);
    } else if (type == SortType_Brand) {
      DeleteBrandWithSeries(id);
    } else if (type == SortType_Series) {
      DeleteWithConfig(id);
    } else {
      fun().CueBox(Variant("分类类型无效!"), Variant(CueURL_Back));
    }
  });
  Succeed(AfterWrite::ClearLookupCache, "分类删除成功!");
}

void Product::ProductSortList() { Arr_PSList = ListPage("Product_Sort", ""); }

void Product::ProductSortOne() {
  Quote({&sort_id_});
  const std::string id = sort_id_.Text();
  Arr_PS = Show({.existence = Existence(id),
                 .select = "Select * From [Product_Sort] Where [ID] = " + id,
                 .into = {&sort_id_, &sort_parent_, &sort_name_, &sort_type_, &sort_remark_}});
  if (!IsBrand(sort_type_)) return;
  Arr_PSConfig = db().Execute("Select * From [Product_SortConfig] Where [SortId] = " + id, "", StrType_Arr);
  // A brand without its row (it was once another type) shows an empty configuration.
  Variant* const config[] = {&config_id_,          &config_sort_,       &config_product_items_,
                             &config_order_items_, &config_fail_codes_, &config_term_};
  for (int field = 0; field < 6; ++field) {
    *config[field] = Arr_PSConfig.IsRows() ? Arr_PSConfig.Rows().At(field, 0) : Variant();
  }
}

}  // namespace qv

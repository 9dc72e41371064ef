// Product: the maintain codes (table MaintainCode): their property rules, statements and messages.
// Every write clears the job order lookup cache, which lists the maintain codes.
#include "catalogue/product.h"

namespace qv {

namespace {
// An empty id is the one refusal of the class that leads to FileNames instead of back.
const FieldRule kId = KeyIdRule("代码ID为空", "代码ID只能是数字!", "代码ID无效!", Leads::ToFileNames);
const FieldRule kCoding = CodeRule(100, "请填写代码编号", "编号只能是英文字母和数字", "编号的长度不能大于100字节");
// The 100 stands both in the rule and in the text of its message, so a new limit has to change the
// two together; kCoding above is paired in the same way.
const FieldRule kName = RequiredTextRule(100, "请填写代码名称", R"(名称含有['"-!=;:()@%*+/\-]等非法字符!)",
                                         "名称的长度不能大于100字节", Stored::Trimmed);
// Both prices are required: the empty text is not a number.
const FieldRule kPrice = AmountRule("", "价格只能是数字!");

constexpr const char* kNotFound = "该ID不存在!";
}  // namespace

void Product::MaintainCode_ID(const Variant& v) { Assign(mc_id_, v, kId); }
void Product::MaintainCode_Coding(const Variant& v) { Assign(mc_coding_, v, kCoding); }
void Product::MaintainCode_Name(const Variant& v) { Assign(mc_name_, v, kName); }
// Both price setters share kPrice, so a refusal shows the same message for either field and does
// not say which one failed.
void Product::MaintainCode_Price(const Variant& v) { Assign(mc_price_, v, kPrice); }
void Product::MaintainCode_VipPrice(const Variant& v) { Assign(mc_vip_price_, v, kPrice); }

void Product::MaintainCodeAdd() {
  Quote({&mc_name_, &mc_coding_, &mc_price_, &mc_vip_price_});
  // Name and code are read only after Quote has run on the fields, so the statements and messages
  // below carry the text as Quote leaves it.
  const std::string name = mc_name_.Text(), code = mc_coding_.Text();
  // Name and code are counted apart, so that the message can say which of the two is taken. The
  // prices go into the insert without quotes, as number literals: name A, code B1 and prices 10
  // and 8 give Values ('A','B1',10,8). An empty price would leave a gap between the commas.
  Add({.duplicates = {{"Select Count(Id) From [MaintainCode] Where [Name] = '" + name + "'",
                       "添加失败:\\n" + Bracketed(name) + "维修名称已经存在!"},
                      {"Select Count(Id) From [MaintainCode] Where [Coding] = '" + code + "'",
                       "添加失败:\\n" + Bracketed(code) + "维修编号已经存在!"}},
       .insert = "Insert Into [MaintainCode] ([Name],[Coding],[Price],[VipPrice]) Values ('" + name + "','" + code +
                 "'," + mc_price_.Text() + "," + mc_vip_price_.Text() + ")",
       .after = AfterWrite::ClearLookupCache,
       .success = "维修代码添加成功!"});
}

void Product::MaintainCodeModifi() {
  Quote({&mc_id_, &mc_name_, &mc_coding_, &mc_price_, &mc_vip_price_});
  const std::string id = mc_id_.Text(), name = mc_name_.Text(), code = mc_coding_.Text();
  // The duplicate counts leave out the record's own id. Saving code 7 with its name unchanged
  // finds 0 other rows with that name and passes; without the last condition the record would
  // collide with itself.
  Change({.existence = {"Select Count(Id) From [MaintainCode] Where [ID] = " + id, kNotFound},
          .duplicates = {{"Select Count(Id) From [MaintainCode] Where [Name] = '" + name + "' And [Id] <> " + id,
                          Bracketed(name) + "维修名称已经存在!"},
                         {"Select Count(Id) From [MaintainCode] Where [Coding] = '" + code + "' And [Id] <> " + id,
                          Bracketed(code) + "维修编号已经存在!"}},
          .update = "Update [MaintainCode] Set [Name] = '" + name + "',[Coding] = '" + code +
                    "',[Price] = " + mc_price_.Text() + ",[VipPrice] = " + mc_vip_price_.Text() +
                    " Where [Id] = " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = "维修代码修改成功!"});
}

void Product::MaintainCodeDel() {
  Quote({&mc_id_});
  const std::string id = mc_id_.Text();
  Delete({.existence = CountCheck{"Select Count(Id) From [MaintainCode] Where [ID] = " + id, kNotFound},
          .statement = "Delete From [MaintainCode] Where [ID] = " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = "维修代码删除成功!"});
}

void Product::MaintainCodeList() { Arr_MCList = ListPage("MaintainCode", ""); }

void Product::MaintainCodeOne() {
  Quote({&mc_id_});
  const std::string id = mc_id_.Text();
  // Select * names no columns, so the fields in .into go by position and must follow the table's
  // column order. After the call they hold the stored values.
  Arr_MC = Show({.existence = {"Select Count(Id) From [MaintainCode] Where [ID] = '" + id + "'", kNotFound},
                 .select = "Select * From [MaintainCode] Where [ID] = " + id,
                 .into = {&mc_id_, &mc_name_, &mc_coding_, &mc_price_, &mc_vip_price_}});
}

}  // namespace qv

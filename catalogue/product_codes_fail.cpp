// Product: the fail codes (table FailCode) with their maintain-code lists: the property rules,
// statements and messages. The list is ids joined by "|" and is checked for that form, since the
// pages and the job order lookup texts write it into script data. Every write clears the lookup cache.
#include "catalogue/product.h"
#include "frame/entity_lookup_cache.h"

namespace qv {

namespace {
const FieldRule kId = KeyIdRule("代码ID为空", "代码ID只能是数字!", "代码ID无效!");
const FieldRule kName = RequiredTextRule(100, "请填写故障代码名称", R"(故障代码名称含有['"-!=;:()@%*+/\-]等非法字符!)",
                                         "故障代码名称的长度不能大于100字节", Stored::Trimmed);
const FieldRule kCoding = CodeRule(100, "请填写故障代码编号", "故障代码编号只能是英文字母和数字",
                                   "故障代码编号的长度不能大于100字节");
const FieldRule kMaintainList = IdListRule("请选择维修列表", "维修列表无效!");

constexpr const char* kNotFound = "该ID不存在!";

CountCheck Existence(const std::string& id) {
  return {"Select Count(Id) From [FailCode] Where [ID] = " + id, kNotFound};
}
}  // namespace

void Product::FailCode_ID(const Variant& v) { Assign(fc_id_, v, kId); }
void Product::FailCode_Name(const Variant& v) { Assign(fc_name_, v, kName); }
void Product::FailCode_Coding(const Variant& v) { Assign(fc_coding_, v, kCoding); }
void Product::FailCode_MCList(const Variant& v) { Assign(fc_mc_list_, v, kMaintainList); }

void Product::FailCodeList() { Arr_FCList = ListPage("FailCode", ""); }

void Product::FailCodeAdd() {
  Quote({&fc_name_, &fc_coding_, &fc_mc_list_});
  const std::string name = fc_name_.Text(), code = fc_coding_.Text();
  Add({.duplicates = {{"Select Count(Id) From [FailCode] Where [Name] = '" + name + "'",
                       Bracketed(name) + "故障名称已经存在!"},
                      {"Select Count(Id) From [FailCode] Where [Coding] = '" + code + "'",
                       Bracketed(code) + "故障编号已经存在!"}},
       .insert = "Insert Into [FailCode] ([Name],[Coding],[Maintain_Id]) Values ('" + name + "','" + code + "','" +
                 fc_mc_list_.Text() + "')",
       .after = AfterWrite::ClearLookupCache,
       .success = "故障代码添加成功!",
       .form = FormKept::Yes});
}

// The list page's in-place save answers into its hidden frame, so both answers close the window.
void Product::FailCode_ModifiMCList() {
  Quote({&fc_id_, &fc_mc_list_});
  const std::string id = fc_id_.Text();
  const CountCheck existence = Existence(id);
  // The test and the update in one transaction, so the code cannot go between them.
  db().InTransaction([&] {
    if (db().Execute(existence.count, "", StrType_Fun).CDbl() <= 0) {
      fun().CueBox(Variant(existence.message), Variant(CueURL_Close));
    }
    db().Execute("Update [FailCode] Set [Maintain_Id] = '" + fc_mc_list_.Text() + "' Where [Id] = " + id, "",
                 StrType_Conn);
  });
  ClearLookupCache(CurrentApplication());
  fun().CueBox(Variant("修改成功!请重新刷新当前页面!"), Variant(CueURL_Close));
}

void Product::FailCodeOne() {
  Quote({&fc_id_});
  const std::string id = fc_id_.Text();
  Arr_FC = Show({.existence = {"Select Count(Id) From [FailCode] Where [ID] = '" + id + "'", kNotFound},
                 .select = "Select * From [FailCode] Where [ID] = " + id,
                 .into = {&fc_id_, &fc_name_, &fc_coding_, &fc_mc_list_}});
}

void Product::FailCodeModifi() {
  Quote({&fc_id_, &fc_name_, &fc_coding_, &fc_mc_list_});
  const std::string id = fc_id_.Text(), name = fc_name_.Text(), code = fc_coding_.Text();
  Change({.existence = Existence(id),
          .duplicates = {{"Select Count(Id) From [FailCode] Where [Name] = '" + name + "' And [Id] <> " + id,
                          Bracketed(name) + "故障名称已经存在!"},
                         {"Select Count(Id) From [FailCode] Where [Coding] = '" + code + "'And [Id] <> " + id,
                          Bracketed(code) + "故障编号已经存在!"}},
          .update = "Update [FailCode] Set [Name] = '" + name + "',[Coding] = '" + code + "', [Maintain_Id] = '" +
                    fc_mc_list_.Text() + "' Where [Id] = " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = "故障代码修改成功!",
          .form = FormKept::Yes});
}

void Product::FailCodeDel() {
  Quote({&fc_id_});
  const std::string id = fc_id_.Text();
  Delete({.existence = Existence(id),
          .statement = "Delete From [FailCode] Where [Id] = " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = "故障代码删除成功!"});
}

}  // namespace qv

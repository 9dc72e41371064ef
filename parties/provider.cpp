// Provider: the property rules, statements and messages of the providers.
#include "parties/provider.h"

namespace qv {

namespace {
// Keeps the provider fields under the rules declared here and turns them into SQL. A setter passes
// its value through a rule into a private field; an action later builds statements and messages
// from those fields and hands them to the Entity base in one call. Setters therefore have to run
// before the action that uses their fields.
const FieldRule kId = KeyIdRule("Id不能为空", "Id只能是数字!", "Id无效!");
// The limit stands both in the number and in the message text, here and in the address and remark
// rules, so change the two together.
const FieldRule kName = RequiredTextRule(60, "请填写供应商名称!", R"(供应商名称含有['"-!=;:()@%*+/\-]等非法字符!)",
                                         "供应商名称的长度不能大于60字节", Stored::Trimmed);
const FieldRule kAddress = RequiredTextRule(80, "请填写供应商地址!",
                                            R"(供应商地址含有['"-!=;:()@%*+/\-]等非法字符!)",
                                            "供应商地址的长度不能大于80字节");
const FieldRule kTel = RequiredPhoneRule("请填写电话号码!", "电话号码只能是数字!", "电话号码长度错误,请重新填写!");
const FieldRule kFax = OptionalPhoneRule("", "传真号码只能是数字!", "传真号码长度错误,请重新填写!");
const FieldRule kMobile = OptionalPhoneRule("", "移动电话号码只能是数字!", "移动电话长度错误,请重新填写!");
// The encoded form is what reaches the table. The change form decodes it and the list page prints
// it as stored, so another storage mode means changing both pages.
const FieldRule kRemark = OptionalTextRule(300, R"(备注中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                           "备注的长度不能大于300字节", Stored::HtmlEncoded);
}  // namespace

void Provider::Provider_Id(const Variant& v) { Assign(id_, v, kId); }
void Provider::Provider_Name(const Variant& v) { Assign(name_, v, kName); }
void Provider::Provider_Address(const Variant& v) { Assign(address_, v, kAddress); }
void Provider::Provider_Tel(const Variant& v) { Assign(tel_, v, kTel); }
void Provider::Provider_Fax(const Variant& v) { Assign(fax_, v, kFax); }
void Provider::Provider_Mobile(const Variant& v) { Assign(mobile_, v, kMobile); }
void Provider::Provider_Remark(const Variant& v) { Assign(remark_, v, kRemark); }

// Show and change share this check and its message. It reads id_ when called, so both run Quote
// over id_ beforehand.
CountCheck Provider::Existence() const {
  return {"Select Count(Id) From [Provider_Main] Where [Id] = " + id_.Text(), "供应商不存在!"};
}

void Provider::ProviderList() { Arr_ProviderList = ListPage("Provider_Main", ""); }

void Provider::AddProvider() {
  // Quote gets the addresses of the fields, so it comes before their text is copied; a copy taken
  // earlier would miss what it changes.
  Quote({&name_, &address_, &tel_, &fax_, &mobile_, &remark_});
  const std::string name = name_.Text();
  // Only the three values together make a duplicate. A second provider with the same name but
  // another telephone is accepted, while one that differs only in its fax is refused.
  Add({.duplicates = {{"Select Count(Id) From [Provider_Main] Where [Name] = '" + name + "' And [Address] = '" +
                           address_.Text() + "' And [Tel] = '" + tel_.Text() + "'",
                       "添加失败:\\n" + Bracketed(name) + "已经存在!"}},
       .insert = "Insert Into [Provider_Main] ([Name],[Address],[Tel],[Fax],[Mobile],[Remark]) Values ('" + name +
                 "','" + address_.Text() + "','" + tel_.Text() + "','" + fax_.Text() + "','" + mobile_.Text() +
                 "','" + remark_.Text() + "')",
       .after = AfterWrite::ClearLookupCache,
       .success = Bracketed(name) + "添加成功!"});
}

void Provider::DelProvider() {
  Quote({&id_});
  // No count query is passed, so this method supplies no message for an id that does not exist.
  Delete({.existence = std::nullopt,
          .statement = "[Provider_Del] @Id = " + id_.Text(),
          .after = AfterWrite::ClearLookupCache,
          .success = "删除成功!"});
}

void Provider::ShowProvider() {
  Quote({&id_});
  // The targets carry no column names, so their order has to follow the table's: id 0, name 1,
  // address 2, tel 3, fax 4, mobile 5, remark 6.
  Show({.existence = Existence(),
        .select = "Select * From [Provider_Main] Where [Id] = " + id_.Text(),
        .into = {&id_, &name_, &address_, &tel_, &fax_, &mobile_, &remark_}});
}

void Provider::ModifiProvider() {
  Quote({&id_, &name_, &address_, &tel_, &fax_, &mobile_, &remark_});
  const std::string id = id_.Text(), name = name_.Text();
  // The row's own id is left out of the count. Otherwise saving provider 7 with only a new fax
  // would find provider 7 itself and be refused as a duplicate.
  Change({.existence = Existence(),
          .duplicates = {{"Select Count(Id) From [Provider_Main] Where [Name] = '" + name + "' And [Address] = '" +
                              address_.Text() + "' And [Tel] = '" + tel_.Text() + "' And [Id] <> " + id,
                          "修改失败:\\n" + Bracketed(name) + "已经存在!"}},
          .update = "Update [Provider_Main] Set [Name]='" + name + "',[Address]='" + address_.Text() + "',[Tel]='" +
                    tel_.Text() + "',[Fax]='" + fax_.Text() + "',[Mobile]='" + mobile_.Text() + "',[Remark]='" +
                    remark_.Text() + "' Where [Id] = " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = Bracketed(name) + "修改成功!"});
}

}  // namespace qv

// Client: the property rules, statements and messages of the clients.
#include "parties/client.h"

namespace qv {

namespace {
// Tests each posted value against its field rule on assignment, then builds the SQL text of an
// operation from the stored fields and hands it, with its messages, to the shared steps of Entity.
// The properties an operation uses must therefore be assigned before it is called. Each operation
// that uses fields passes them to Quote first and reads their text afterwards, so the statements
// carry them as Quote leaves them.
const FieldRule kId = KeyIdRule("Id不能为空", "Id只能是数字!", "Id无效!");
// The write statements place this value and the next without quotation marks, so an empty text
// would leave a gap in the SQL.
const FieldRule kSellerId = OptionalChoiceRule("SellerId只能是数字!");
const FieldRule kMMId = OptionalChoiceRule("MMId只能是数字!");
const FieldRule kName = RequiredTextRule(60, "请填写姓名!", R"(姓名含有['"-!=;:()@%*+/\-]等非法字符!)",
                                         "姓名的长度不能大于60字节", Stored::TrimmedOfTabs);
const FieldRule kAddress = RequiredTextRule(80, "请填写地址!", R"(地址含有['"-!=;:()@%*+/\-]等非法字符!)",
                                            "地址的长度不能大于80字节");
const FieldRule kTel = RequiredPhoneRule("请填写电话号码!", "电话号码只能是数字!", "电话号码长度错误,请重新填写!");
const FieldRule kFax = OptionalPhoneRule("0", "传真号码只能是数字!", "传真号码长度错误,请重新填写!");
const FieldRule kMobile = OptionalPhoneRule("0", "移动电话号码只能是数字!", "移动电话长度错误,请重新填写!");
}  // namespace

void Client::Client_Id(const Variant& v) { Assign(id_, v, kId); }
void Client::Client_SellerId(const Variant& v) { Assign(seller_id_, v, kSellerId); }
void Client::Client_MMId(const Variant& v) { Assign(mm_id_, v, kMMId); }
void Client::Client_Name(const Variant& v) { Assign(name_, v, kName); }
void Client::Client_Address(const Variant& v) { Assign(address_, v, kAddress); }
void Client::Client_Tel(const Variant& v) { Assign(tel_, v, kTel); }
void Client::Client_Fax(const Variant& v) { Assign(fax_, v, kFax); }
void Client::Client_Mobile(const Variant& v) { Assign(mobile_, v, kMobile); }

// Reads the id at the moment of the call, so callers run Quote before it. The delete has its own
// copy of this count because its message differs.
CountCheck Client::Existence() const {
  return {"Select Count(Id) From [Client_Main] Where [ID] = '" + id_.Text() + "'", "该客户不存在!"};
}

// A client is a duplicate only when name and telephone both match: the same name with another
// number is added. The insert leaves out Id.
void Client::AddClient() {
  Quote({&seller_id_, &mm_id_, &name_, &address_, &tel_, &fax_, &mobile_});
  const std::string name = name_.Text();
  Add({.duplicates = {{"Select Count(Id) From [Client_Main] Where [Name] = '" + name + "' And [Tel] = '" +
                           tel_.Text() + "'",
                       "添加失败:\\n" + Bracketed(name) + "已经存在!"}},
       .insert = "Insert Into [Client_Main] ([SellerId],[MaintenanceManId],[Name],[Address],[Tel],[Fax],[Mobile]) "
                 "Values (" + seller_id_.Text() + "," + mm_id_.Text() + ",'" + name + "','" + address_.Text() +
                 "','" + tel_.Text() + "','" + fax_.Text() + "','" + mobile_.Text() + "')",
       .after = AfterWrite::ClearApplication,
       .success = Bracketed(name) + "添加成功"});
}

void Client::DelClient() {
  Quote({&id_});
  Delete({.existence = CountCheck{"Select Count(Id) From [Client_Main] Where [ID] = '" + id_.Text() + "'",
                                  "删除失败,该客户不存在!"},
          .statement = "Delete From [Client_Main] Where [Id]= " + id_.Text(),
          .after = AfterWrite::ClearApplication,
          .success = "客户删除成功!"});
}

// The duplicate count excludes the client's own row; otherwise saving it with name and telephone
// unchanged would find itself and be refused. The update writes all seven columns, so a caller
// must assign every field, not just the changed ones.
void Client::ModifiClient() {
  Quote({&id_, &seller_id_, &mm_id_, &name_, &address_, &tel_, &fax_, &mobile_});
  const std::string id = id_.Text(), name = name_.Text();
  Change({.existence = Existence(),
          .duplicates = {{"Select Count(Id) From [Client_Main] Where [Name] = '" + name + "'And [Tel] = '" +
                              tel_.Text() + "' And [Id] <> " + id,
                          "修改失败:\\n" + Bracketed(name) + "已经存在!"}},
          .update = "Update [Client_Main] Set [SellerId] = " + seller_id_.Text() + ",[MaintenanceManId] = " +
                    mm_id_.Text() + ",[Name] = '" + name + "',[Address] = '" + address_.Text() + "',[Tel] = '" +
                    tel_.Text() + "',[Fax] = '" + fax_.Text() + "',[Mobile] = '" + mobile_.Text() +
                    "' Where [Id] = " + id,
          .after = AfterWrite::ClearApplication,
          .success = Bracketed(name) + "修改成功!"});
}

// Needs only the id beforehand; the other fields are listed as targets for the loaded row. Select
// * leaves the column order to the table, so check this list when the columns of Client_Main
// change.
void Client::ShowClient() {
  Quote({&id_});
  Arr_Client = Show({.existence = Existence(),
                     .select = "Select * From [Client_Main] Where [Id] = " + id_.Text(),
                     .into = {&id_, &seller_id_, &mm_id_, &name_, &address_, &tel_, &fax_, &mobile_}});
}

// The condition comes entirely from the caller; the fields of this object play no part in it.
void Client::List(const Variant& StrWhere) { Arr_ClientList = ListPage("Client_Main", StrWhere.Text()); }

}  // namespace qv

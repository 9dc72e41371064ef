// StaffRecord: the property rules, statements and messages that sellers and maintenance men share.
#include "parties/staff.h"

namespace qv {

namespace {
// Carries out the work for both kinds of staff. Setters pass values through a rule into protected
// fields, and actions combine those fields with the caller's StaffWords into SQL and messages, so
// one body serves two tables. Add, delete and change ask for the lookup cache to be cleared after
// the write; show and list return their data for the derived class to keep.
const FieldRule kId = KeyIdRule("ID为空", "ID只能是数字!", "ID无效!", Leads::ToFileNames);
const FieldRule kTel = OptionalPhoneRule("", "电话号码只能是数字,请重新填写", "电话号码长度错误,请重新填写");
const FieldRule kMobile =
    OptionalPhoneRule("", "移动电话号码只能是数字,请重新填写", "移动电话号码长度错误,请重新填写");
// The limit and its message agree, and so does the width of the Remark column.
const FieldRule kRemark = OptionalTextRule(200, R"(备注含有['"-!=;:()@%*+/\-]等非法字符!请重新填写)",
                                           "备注的长度不能大于200字节");

// Needed for the concatenations below, since up to C++23 std::string and std::string_view have no
// common operator+.
std::string Text(std::string_view s) { return std::string(s); }
}  // namespace

void StaffRecord::AssignId(const Variant& v) { Assign(id_, v, kId); }
void StaffRecord::AssignName(const Variant& v, const StaffWords& words) { Assign(name_, v, words.name); }
void StaffRecord::AssignTel(const Variant& v) { Assign(tel_, v, kTel); }
void StaffRecord::AssignMobile(const Variant& v) { Assign(mobile_, v, kMobile); }
void StaffRecord::AssignRemark(const Variant& v) { Assign(remark_, v, kRemark); }

// For the seller words and id 5 this gives a count on [Seller] where [ID] = '5', with the message
// 该销售员不存在!
CountCheck StaffRecord::Existence(const StaffWords& words) const {
  return {"Select Count(Id) From [" + Text(words.table) + "] Where [ID] = '" + id_.Text() + "'",
          "该" + Text(words.word) + "不存在!"};
}

void StaffRecord::AddStaff(const StaffWords& words) {
  Quote({&name_, &tel_, &mobile_, &remark_});
  const std::string table = Text(words.table), name = name_.Text();
  // The name alone decides here, unlike for providers: a second person of the same name is refused
  // even with another telephone.
  Add({.duplicates = {{"Select Count(Id) From [" + table + "] Where [Name] = '" + name + "'",
                       "添加失败:\\n" + Bracketed(name) + Text(words.word) + "已经存在!"}},
       .insert = "Insert Into [" + table + "] ([Name],[Tel],[Mobile],[Remark]) Values ('" + name + "','" +
                 tel_.Text() + "','" + mobile_.Text() + "','" + remark_.Text() + "')",
       .after = AfterWrite::ClearLookupCache,
       .success = Bracketed(name) + "添加成功!"});
}

void StaffRecord::DelStaff(const StaffWords& words) {
  const std::string table = Text(words.table), id = id_.Text();
  // The count matches the one in Existence, but is written out because the message here starts
  // with 删除失败.
  Delete({.existence = CountCheck{"Select Count(Id) From [" + table + "] Where [ID] = '" + id + "'",
                                  "删除失败,该" + Text(words.word) + "不存在!"},
          .statement = "Delete From [" + table + "] Where [Id]= " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = Text(words.word) + "删除成功!"});
}

void StaffRecord::ModifiStaff(const StaffWords& words) {
  Quote({&id_, &name_, &tel_, &mobile_, &remark_});
  const std::string table = Text(words.table), id = id_.Text(), name = name_.Text();
  // The duplicate count skips the row being changed. Without that, saving a new telephone under an
  // unchanged name would count the row itself and fail.
  Change({.existence = Existence(words),
          .duplicates = {{"Select Count(Id) From [" + table + "] Where [Name] = '" + name + "' And [Id] <> " + id,
                          "修改失败:\\n" + Bracketed(name) + Text(words.word) + "已经存在!"}},
          .update = "Update [" + table + "] Set [Name] = '" + name + "',[Tel] = '" + tel_.Text() +
                    "',[Mobile] = '" + mobile_.Text() + "',[Remark] = '" + remark_.Text() + "' Where [Id] = " + id,
          .after = AfterWrite::ClearLookupCache,
          .success = Bracketed(name) + Text(words.word) + "修改成功!"});
}

Variant StaffRecord::ShowStaff(const StaffWords& words) {
  Quote({&id_});
  // The targets are matched by position with the columns of Select *: id, name, tel, mobile,
  // remark. A column inserted among them would shift the values.
  return Show({.existence = Existence(words),
               .select = "Select * From [" + Text(words.table) + "] Where [ID] = " + id_.Text(),
               .into = {&id_, &name_, &tel_, &mobile_, &remark_}});
}

Variant StaffRecord::StaffList(const StaffWords& words) { return ListPage(words.table, ""); }

}  // namespace qv

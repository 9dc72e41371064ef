// The seller and maintenance man pages of InterFace: twin add forms, change forms and list pages that
// differ only in the words and addresses of the table below.
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "parties/maintenance.h"
#include "parties/seller.h"
#include "platform/text.h"

namespace qv {

namespace {
// Serves six pages from one set of builders, with a constant of this type for each kind of staff.
// The add pages render an empty form and touch no record object. The change and list pages first
// give the record object the hosting page, then have it load its data, and only then build Html
// from its getters or its Arr_ list. A difference between the twins belongs in this table, so that
// the builders stay common.
struct StaffPage {
  // A std::string, unlike its neighbours, because the builders append query text with +, which
  // cannot join two char pointers.
  std::string page;  // the hosting page
  const char* section;
  const char* add_name;
  const char* add_title;
  const char* change_name;
  const char* change_title;
  bool change_name_label_red;  // otherwise a plain label and a red mark after the input
  const char* list_title;
  const char* no_record;
};

const StaffPage kSellerPage{.page = "Seller.asp",
                            .section = "销售员管理",
                            .add_name = "AddSeller",
                            .add_title = "添 加 销 售 员 资 料",
                            .change_name = "ModifiSeller",
                            .change_title = "修 改 销 售 员 资 料",
                            .change_name_label_red = true,
                            .list_title = "销 售 员 管 理",
                            .no_record = "无销售员"};
const StaffPage kMaintenancePage{.page = "MaintenanceMan.asp",
                                 .section = "维修员管理",
                                 .add_name = "AddMaintenance",
                                 .add_title = "添 加 维 修 员 资 料",
                                 .change_name = "ModifiMaintenance",
                                 .change_title = "修 改 维 修 员 资 料",
                                 .change_name_label_red = false,
                                 .list_title = "维 修 员 管 理",
                                 .no_record = "无维修员"};

// A staff record's values as the forms show them.
struct StaffValues {
  // Filled by position from the getters, so the order here and at both calls has to agree.
  Variant name, tel, mobile, remark;
};

// Only the name is flagged, in line with the rules in staff.cpp, where telephone, mobile and
// remark are optional.
std::string AddForm(const StaffPage& p) {
  return FormTable({.action = p.page + "?Action=SaveAdd",
                    .name = p.add_name,
                    .title = p.add_title,
                    .rows = {{"姓名:", true, TextInput("Name", Variant(""))},
                             {"联系电话:", false, TextInput("Tel", Variant(""))},
                             {"移动电话", false, TextInput("Mobile", Variant(""))},
                             {"备注", false, TextArea("Remark", Variant(""))}},
                    .submit = " 添 加 "});
}

std::string ChangeForm(const StaffPage& p, const Variant& id, const StaffValues& v) {
  // The name is marked as required in one of two places. Sellers get the flagged label and the
  // bare input; maintenance men get a plain label and the input followed by kRequiredMark.
  const std::string name_input = TextInput("Name", v.name);
  // The id travels in the action address, as the form has no input for it.
  return FormTable({.action = p.page + "?Action=ModifiSave&Id=" + HtmlEscape(id.Text()),
                    .name = p.change_name,
                    .title = p.change_title,
                    .rows = {{"姓名:", p.change_name_label_red,
                              p.change_name_label_red ? name_input : name_input + kRequiredMark},
                             {"联系电话:", false, TextInput("Tel", v.tel)},
                             {"移动电话", false, TextInput("Mobile", v.mobile)},
                             {"备注", false, TextArea("Remark", v.remark)}},
                    .submit = " 修 改 "});
}

// Rows hold id 0, name 1, telephone 2, mobile 3 and remark 4. The name column and cells 2, 3 and 4
// fill the first four headings, and the fifth is for the delete link. The remark needs no AsStored
// here, because its rule does not ask for HTML encoding as the provider's does.
RecordList ListOf(const StaffPage& p) {
  return {.title = p.list_title,
          .columns = {{"姓名"}, {"联系电话"}, {"移动电话"}, {"备注"}, {"删除"}},
          .name_column = 1,
          .cells = {{2}, {3}, {4}},
          .change_link = p.page + "?Action=Modifi&Id=",
          .delete_link = p.page + "?Action=Del&ID=",
          .confirm_prefix = "",
          .no_record = p.no_record,
          .pager_base = p.page + "?J=1"};
}
}  // namespace

void InterFace::Seller_Add() {
  WriteRecordPageHead(fun(), kSellerPage.section);
  Html = AddForm(kSellerPage);
}

void InterFace::Seller_Modifi() {
  WriteRecordPageHead(fun(), kSellerPage.section);
  Seller& seller = Owned(seller_);
  // Comes before the id is assigned, because the id rule for staff is declared with
  // Leads::ToFileNames.
  seller.FileNames(Variant(kSellerPage.page));
  // The change link of the list page carries the id under this name.
  seller.Seller_ID(fun().RequestID("Id"));
  // Has to precede the getters below, which would otherwise return what the fields held before the
  // load.
  seller.ShowSeller();
  Html = ChangeForm(kSellerPage, seller.Seller_ID(),
                    {seller.Seller_Name(), seller.Seller_Tel(), seller.Seller_Mobile(), seller.Seller_Remark()});
}

void InterFace::Seller_List() {
  WriteRecordPageHead(fun(), kSellerPage.section);
  Seller& seller = Owned(seller_);
  seller.FileNames(Variant(kSellerPage.page));
  // Fills Arr_SellerList, which ListTable reads next.
  seller.SellerList();
  Html = ListTable(fun(), ListOf(kSellerPage), seller.Arr_SellerList);
}

void InterFace::MaintenanceMan_Add() {
  WriteRecordPageHead(fun(), kMaintenancePage.section);
  Html = AddForm(kMaintenancePage);
}

void InterFace::MaintenanceMan_Modifi() {
  WriteRecordPageHead(fun(), kMaintenancePage.section);
  Maintenance& man = Owned(maintenance_);
  man.FileNames(Variant(kMaintenancePage.page));
  // Follows FileNames for the same reason as on the seller page.
  man.Maintenance_ID(fun().RequestID("Id"));
  man.ShowMaintenance();
  // The id is read back from the record after the load, so the form's address and its values come
  // from the same object.
  Html = ChangeForm(kMaintenancePage, man.Maintenance_ID(),
                    {man.Maintenance_Name(), man.Maintenance_Tel(), man.Maintenance_Mobile(), man.Maintenance_Remark()});
}

void InterFace::MaintenanceMan_List() {
  WriteRecordPageHead(fun(), kMaintenancePage.section);
  Maintenance& man = Owned(maintenance_);
  man.FileNames(Variant(kMaintenancePage.page));
  // The rows reach ListTable through Arr_MaintenanceList, so this call comes first.
  man.MaintenanceList();
  Html = ListTable(fun(), ListOf(kMaintenancePage), man.Arr_MaintenanceList);
}

}  // namespace qv

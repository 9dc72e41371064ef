// The provider pages of InterFace: the add form, the change form (links relative to Provider.asp,
// which serves it) and the list page.
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "parties/provider.h"
#include "platform/text.h"

namespace qv {

namespace {
// Renders the provider add, change and list pages into Html. The add page needs no record and
// fills the form with empty strings, while the other two first have the Provider object load its
// data and then render it. Add and change share one form builder, so both submit the same field
// names.
constexpr const char* kSection = "供应商管理";

// The provider's values as the forms show them (the remark decoded).
struct ProviderValues {
  // Both callers fill these by position and they share one type, so a changed order still compiles
  // but puts values in the wrong inputs.
  Variant name, address, tel, fax, mobile, remark;
};

std::string ProviderForm(std::string action, std::string name, std::string title, const ProviderValues& v,
                         std::string submit) {
  // The true flags fall on name, address and telephone, the same three that have required rules in
  // provider.cpp.
  return FormTable({.action = std::move(action),
                    .name = std::move(name),
                    .title = std::move(title),
                    .rows = {{"名&nbsp;&nbsp;&nbsp;&nbsp;称:", true, TextInput("Name", v.name)},
                             {"联系地址:", true, TextInput("Address", v.address)},
                             {"联系电话:", true, TextInput("Tel", v.tel)},
                             {"传真号码:", false, TextInput("Fax", v.fax)},
                             {"移动电话:", false, TextInput("Mobile", v.mobile)},
                             {"备&nbsp;&nbsp;&nbsp;&nbsp;注:", false, TextArea("Remark", v.remark, "VIRTUAL")}},
                    .submit = std::move(submit)});
}
}  // namespace

void InterFace::Provider_Add() {
  WriteRecordPageHead(fun(), kSection);
  const Variant none("");
  Html = ProviderForm("Provider.asp?Action=SaveAdd", "AddProvider", "添 加 供 应 商 资 料",
                      {none, none, none, none, none, none}, " 添 加 ");
}

void InterFace::Provider_Modifi() {
  WriteRecordPageHead(fun(), kSection);
  Provider& provider = Owned(provider_);
  provider.FileNames("Provider.asp");
  provider.Provider_Id(fun().RequestID("Id"));
  // Loads the row into the provider's fields, so the getters below are read only after it.
  provider.ShowProvider();
  // The remark is decoded because the table holds it encoded and the setter encodes it again on
  // saving.
  Html = ProviderForm("?Action=ModifiSave&ID=" + HtmlEscape(provider.Provider_Id().Text()), "ModifiProvider",
                      "修 改 供 应 商 资 料",
                      {provider.Provider_Name(), provider.Provider_Address(), provider.Provider_Tel(),
                       provider.Provider_Fax(), provider.Provider_Mobile(),
                       fun().HTMLDecode(provider.Provider_Remark())},
                      " 修 改 ");
}

void InterFace::Provider_List() {
  WriteRecordPageHead(fun(), kSection);
  Provider& provider = Owned(provider_);
  provider.FileNames("Provider.asp");
  provider.ProviderList();
  // The cells are column indexes of the loaded rows. After the name in column 1 come 3
  // (telephone), 2 (address) and 6 (remark), matching the headings between name and delete. The
  // remark is shown as stored because it is already encoded.
  Html = ListTable(fun(),
                   {.title = "管 理 供 应 商",
                    .columns = {{"名 &nbsp;&nbsp;&nbsp;&nbsp;称", 150}, {"联系电话", 75}, {"联系地址", 250}, {"备注"},
                                {"删除", 40}},
                    .name_column = 1,
                    .cells = {{3}, {2}, {6, Shown::AsStored}},
                    .change_link = "?Action=Modifi&Id=",
                    .delete_link = "?Action=Del&ID=",
                    .confirm_prefix = "",
                    .no_record = "无供应商信息",
                    .pager_base = "Provider.asp?J=1"},
                   provider.Arr_ProviderList);
}

}  // namespace qv

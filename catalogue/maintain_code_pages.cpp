// The maintain code pages of InterFace: the add form, the list and the change form. The forms post
// to "MainTainCode.asp" (the host finds pages without regard to case); links name "MaintainCode.asp".
#include "catalogue/product.h"
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "platform/text.h"

namespace qv {

namespace {
constexpr const char* kSection = "维修代码";

// Both callers fill this by position and all four fields are Variant, so swapped values still
// compile. The in-warranty price (保内) comes before the out-of-warranty one (保外).
struct MaintainCodeValues {
  Variant coding, name, vip_price, price;
};

std::string MaintainCodeForm(std::string action, std::string name, std::string title, const MaintainCodeValues& v,
                             std::string submit) {
  // Written by hand because this input carries its own id and tooltip. The escape keeps a quote in
  // a stored code from ending the value attribute early.
  const std::string coding = "<input name=\"Coding\" type=\"text\" id=\"Coding\" title=\"只能是数字和字母\" value=\"" +
                             HtmlEscape(v.coding.Text()) + "\" size=\"80\">";
  // The unit 元 is appended after each price input, so it is shown but not posted: a price of 50 is
  // sent as "50".
  return FormTable({.action = std::move(action),
                    .name = std::move(name),
                    .title = std::move(title),
                    .rows = {{"编&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;号", true, coding},
                             {"名&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;称", true, TextInput("Name", v.name)},
                             {"维修价格(保内)", false, TextInput("VipPrice", v.vip_price) + "元"},
                             {"维修价格(保外)", false, TextInput("Price", v.price) + "元"}},
                    .submit = std::move(submit)});
}
}  // namespace

void InterFace::MaintainCode_Add() {
  WriteRecordPageHead(fun(), kSection);
  // Both prices start at "0", so a form sent with them untouched posts zeros, not empty text.
  Html = MaintainCodeForm("MainTainCode.asp?Action=SaveAdd", "AddMaintainCode", "添 加 维 修 代 码",
                          {Variant(""), Variant(""), Variant("0"), Variant("0")}, " 添 加 ");
}

void InterFace::MaintainCode_List() {
  WriteRecordPageHead(fun(), kSection);
  Product& product = Owned(product_);
  // Must run before the table is built, since it fills Arr_MCList. With no rows that stays Empty.
  product.MaintainCodeList();
  // The in-warranty heading stands first, so field 4 is listed before field 3; reordering only the
  // headings or only the cells would show each price under the other's heading.
  Html = ListTable(fun(),
                       {.title = "维 修 代 码",
                        .columns = {{"代码编号", 150}, {"代码名称"}, {"维修价格(保内)", 100}, {"维修价格(保外)", 100},
                                    {"删除", 30}},
                        .name_column = 2,
                        .cells = {{1}, {4}, {3}},
                        .change_link = "MaintainCode.asp?Action=Modifi&Id=",
                        .delete_link = "MaintainCode.asp?Action=Del&ID=",
                        .confirm_prefix = "",
                        .no_record = "无维修代码!",
                        .no_record_align = "right",
                        .pager_base = "MaintainCode.asp?J=1"},
                       product.Arr_MCList);
}

void InterFace::MaintainCode_Modifi() {
  WriteRecordPageHead(fun(), kSection);
  Product& product = Owned(product_);
  product.FileNames("MaintainCode.Asp");
  // The id must be set before MaintainCodeOne, which loads that record. A refused id stops the
  // request here, so no form is built for it.
  product.MaintainCode_ID(fun().RequestID("Id"));
  product.MaintainCodeOne();
  // The id travels in the action's query, not in a form field: id 7 gives
  // "?Action=ModifiSave&Id=7".
  Html = MaintainCodeForm("MainTainCode.asp?Action=ModifiSave&Id=" + HtmlEscape(product.MaintainCode_ID().Text()),
                          "ModifiMaintainCode", "修 改 维 修 代 码",
                          {product.MaintainCode_Coding(), product.MaintainCode_Name(), product.MaintainCode_VipPrice(),
                           product.MaintainCode_Price()},
                          " 修 改 ");
}

}  // namespace qv

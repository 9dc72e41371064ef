// The client pages of InterFace: the add form, the change form and the search form with one page of
// clients. The forms offer the sellers and maintenance men to choose from.
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "frame/markup.h"
#include "parties/client.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

namespace {
constexpr const char* kSection = "客户管理";

// The options of a choice: "默认" (0) then one per row (id, name), the row whose id equals
// `selected` marked; with no rows the single option `none` (0).
std::string Options(const Variant& rows, const Variant* selected, std::string_view none) {
  // Anything but a row array, such as the result for an empty table, gives the single option; its
  // value 0 is the same as that of "默认".
  if (!rows.IsRows()) return Option("0", none);
  std::string html = Option("0", "默认");
  const RowArray& table = rows.Rows();
  // UBoundRow is the last row index, not a count, hence `<=`. At takes the column first, then the
  // row.
  for (int r = 0; r <= table.UBoundRow(); ++r) {
    const Variant& id = table.At(0, r);
    // With rows 3 and 7 and `selected` 7, the second row is marked. A null `selected` (the add
    // form), or an id that no row has, marks nothing, and browsers then show the first option,
    // "默认".
    const bool marked = selected && id.Equals(*selected);
    html += Option(id.Text(), table.At(1, r).Text(), marked ? "selected" : "");
  }
  return html;
}

// The shown client (or nothing for the add form) and its form.
struct ClientForm {
  // The callers fill this struct by position, so the order action, title, submit, client must
  // stay: swapping two of the strings would still compile.
  std::string action, title, submit;
  // Borrowed, not owned; null means the add form.
  const Client* client = nullptr;
};

std::string ClientFormTable(const ClientForm& form, const Variant& sellers, const Variant& men) {
  const Client* c = form.client;
  // Each property name is both setter and getter; the parameter type picks the const getter.
  // Without a client it yields an empty text, so the add form starts blank.
  auto value = [&](const Variant& (Client::*getter)() const) { return c ? (c->*getter)() : Variant(""); };
  // The flag in the second place is true for name, address and telephone, the fields that
  // client.cpp gives a Required rule; keep the two in step.
  return FormTable(
      {.action = form.action,
       .name = "AddClient",
       .title = form.title,
       .rows = {{"客户名称:", true, TextInput("Name", value(&Client::Client_Name))},
                {"联系地址:", true, TextInput("Address", value(&Client::Client_Address))},
                {"联系电话:", true, TextInput("Tel", value(&Client::Client_Tel))},
                {"传真号码:", false, TextInput("Fax", value(&Client::Client_Fax))},
                {"移动电话:", false, TextInput("Mobile", value(&Client::Client_Mobile))},
                {"负责销售员:", false,
                 Select("Seller", Options(sellers, c ? &c->Client_SellerId() : nullptr, "无销售员"))},
                {"负责维修员:", false,
                 Select("MaintenanceMan", Options(men, c ? &c->Client_MMId() : nullptr, "无维修员"))}},
       .submit = form.submit});
}

std::string SearchTable() {
  auto field = [](std::string_view label, std::string_view name) {
    return "    <td>" + std::string(label) + " " + TextInput(name, Variant(""), 30) + "</td>\r\n";
  };
  // Each row has three cells to match the title's colspan of 3: name, address and telephone, then
  // fax, mobile and the button. The form is sent with Get, so the terms arrive in the query string
  // under these input names.
  return std::string(kWideTable) +
         "\r\n  <tr class=\"title\">\r\n    <td colspan=\"3\" align=\"center\">客&nbsp;户&nbsp;查&nbsp;询</td>\r\n  </tr>\r\n"
         "<form action=\"#\" method=\"Get\">\r\n"
         "  <tr class=\"tdbg\">\r\n" +
         field("客户名称", "Name") + field("客户地址", "Address") + field("客户电话", "Tel") +
         "  </tr>\r\n  <tr class=\"tdbg\">\r\n" + field("传真号码", "Fax") + field("移动电话", "Mobile") +
         "    <td><input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\" 查 找 \"></td>\r\n"
         "  </tr>\r\n</form>\r\n</table>\r\n<Br>";
}
}  // namespace

void InterFace::Client_Add() {
  WriteRecordPageHead(fun(), kSection);
  // Options reads column 0 as the id and column 1 as the name, so the order of the selected
  // columns matters here and for the maintenance men.
  const Variant sellers = db().Execute("Select [Id],[Name] From [Seller]", "", StrType_Arr);
  const Variant men = db().Execute("Select [Id],[Name] From [MaintenanceMan]", "", StrType_Arr);
  // Assigns Html and so replaces what it held, whereas Client_List appends to it.
  Html = ClientFormTable({"Client.asp?Action=SaveAdd", "添 加 客 户 资 料", " 添 加 "}, sellers, men);
}

void InterFace::Client_Modifi() {
  WriteRecordPageHead(fun(), kSection);
  const Variant sellers = db().Execute("Select [Id],[Name] From [Seller]", "", StrType_Arr);
  const Variant men = db().Execute("Select [Id],[Name] From [MaintenanceMan]", "", StrType_Arr);
  Client& client = Owned(client_);
  client.FileNames("Client.Asp");
  // The Id must be set before ShowClient, whose statements are built from it; ShowClient in turn
  // must run before the form is made, since the form reads the loaded values through the getters.
  client.Client_Id(fun().RequestID("Id"));
  client.ShowClient();
  Html = ClientFormTable({"Client.asp?Action=ModifiSave&Id=" + HtmlEscape(client.Client_Id().Text()),
                          "修 改 客 户 资 料", " 修 改 ", &client},
                         sellers, men);
}

void InterFace::Client_List(const Variant& StrWhere) {
  WriteRecordPageHead(fun(), kSection);
  Client& client = Owned(client_);
  client.FileNames("Client.asp");
  // Fills Arr_ClientList, which ListTable reads below. `StrWhere` is a bare condition; this method
  // adds nothing to it.
  client.List(StrWhere);
  Html += SearchTable();
  // The column numbers count from 0 in the order that ShowClient loads: 3 is the name, 5 the
  // telephone and 4 the address, in line with the headings above them. The pager keys repeat the
  // input names of SearchTable; a search field added there needs its key here, or its term is
  // missing from the links to other pages.
  Html += ListTable(fun(),
                    {.title = "管 理 客 户 资 料",
                     .columns = {{"客 户 名 称"}, {"联系电话"}, {"联系地址"}, {"删除"}},
                     .name_column = 3,
                     .cells = {{5}, {4}},
                     .change_link = "Client.asp?Action=Modifi&Id=",
                     .delete_link = "Client.asp?Action=Del&ID=",
                     .confirm_prefix = "",
                     .no_record = "无客户信息",
                     .pager_base = PagerBaseWithKeys("Client.asp?J=1", {"Name", "Address", "Tel", "Fax", "Mobile"})},
                    client.Arr_ClientList);
}

}  // namespace qv

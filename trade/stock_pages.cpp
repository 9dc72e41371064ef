// The stock pages of InterFace: the add form, the change form and the list (links relative to
// StockInfo.Asp, which serves them). The form inputs carry names but no ids.
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "platform/text.h"
#include "trade/finance.h"

namespace qv {

namespace {
constexpr const char* kSection = "仓库管理";
constexpr const char* kPage = "StockInfo.Asp";

// The value stands between double quotes in the tag, so it is escaped; the name is written as
// given and must be a constant fit for markup.
std::string NamedInput(std::string_view name, const Variant& value) {
  return "<input name=\"" + std::string(name) + "\" type=\"text\" value=\"" + HtmlEscape(value.Text()) +
         "\" size=\"80\">";
}

// Serves both the add and the change form, which differ only in action, texts and starting values.
// The remark is escaped here, so callers pass it as plain text, not HTML-encoded.
std::string StockForm(std::string action, std::string name, std::string title, const Variant& coding,
                      const Variant& stock_name, const Variant& remark, std::string submit) {
  return FormTable({.action = std::move(action),
                    .name = std::move(name),
                    .title = std::move(title),
                    .rows = {{"编&nbsp;&nbsp;号:", true, NamedInput("Coding", coding)},
                             {"名 &nbsp;&nbsp;称:", true, NamedInput("Name", stock_name)},
                             {"备 &nbsp;&nbsp;注:", false,
                              "<textarea name=\"Remark\" cols=\"67\" rows=\"5\" wrap=\"VIRTUAL\">" +
                                  HtmlEscape(remark.Text()) + "</textarea>"}},
                    .submit = std::move(submit)});
}
}  // namespace

void InterFace::Stock_Add() {
  WriteRecordPageHead(fun(), kSection);
  const Variant none("");
  Html = StockForm("?Action=SaveAdd", "AddStock", "添 加 仓 库", none, none, none, " 添 加 ");
}

void InterFace::Stock_Modifi() {
  WriteRecordPageHead(fun(), kSection);
  Finance& finance = Owned(finance_);
  finance.FileNames(kPage);
  finance.StockName_ID(fun().RequestID("Id"));
  finance.ShowStockName();
  // The remark is stored HTML-encoded, so it is decoded before StockForm escapes it: a stored &lt;
  // becomes < and is written as &lt; again, which the browser shows as <. Without the decoding the
  // user would see and save the encoded form. The id travels in the action, as the form has no
  // field for it.
  Html = StockForm(std::string(kPage) + "?Action=ModifiSave&Id=" + HtmlEscape(finance.StockName_ID().Text()),
                   "ModifiStock", "修 改  仓 库", finance.StockName_Coding(), finance.StockName_Name(),
                   fun().HTMLDecode(finance.StockName_Remark()), " 修 改 ");
}

void InterFace::Stock_List() {
  WriteRecordPageHead(fun(), kSection);
  Finance& finance = Owned(finance_);
  finance.FileNames(kPage);
  finance.StockNameList();
  // The coding is read from column 1, the name from 2 and the remark from 3, the last as stored
  // because it is already encoded. The delete question takes column 2, so it names the stock and
  // not its coding.
  Html = ListTable(fun(),
                   {.title = "仓 库 管 理",
                    .columns = {{"编&nbsp;&nbsp;号", 150}, {"名&nbsp;&nbsp;称", 150}, {"备&nbsp;&nbsp;注"}, {"删除", 40}},
                    .name_column = 1,
                    .cells = {{2}, {3, Shown::AsStored}},
                    .change_link = "?Action=Modifi&Id=",
                    .delete_link = "?Action=Del&ID=",
                    .confirm_prefix = "",
                    .no_record = "无仓库信息,请添加!",
                    .pager_base = "StockInfo.asp?J=1",
                    .confirm_column = 2},
                   finance.Arr_StockNameList);
}

}  // namespace qv

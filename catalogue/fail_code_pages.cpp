// The fail code pages of InterFace: the add form, the list (where each fail code's maintain-code
// list is also edited in place) and the change form. Each hands /Script/FailCode.Js every maintain
// code as script data and carries the hidden maintain-code chooser that the script fills and shows.
#include <memory>

#include "catalogue/product.h"
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "frame/markup.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

namespace {
constexpr const char* kSection = "维修代码";
constexpr const char* kFailCodeScript = "/Script/FailCode.Js";

// The text between two `quote` characters.
std::string Quoted(std::string_view text, char quote) {
  std::string quoted(1, quote);
  quoted.append(text);
  quoted.push_back(quote);
  return quoted;
}

// The script block of every maintain code (Id, Name, Coding). Built in place: the list offers every
// maintain code, thousands of lines.
std::string ScriptOf(const RowArray& table) {
  std::string script = "<Script Language=\"JavaScript\">\r\n";
  script.reserve(256 + static_cast<size_t>(table.RowCount()) * 120);
  script += "var L_MC = " + std::to_string(table.RowCount()) + ";\r\n";
  script += "var Arr_MCId = new Array(L_MC);\r\nvar Arr_MCName = new Array(L_MC);\r\n"
            "var Arr_MCCoding = new Array(L_MC);\r\n";
  for (int r = 0; r < table.RowCount(); ++r) {
    const std::string i = std::to_string(r);
    auto line = [&](std::string_view array, std::string_view gap, int field) {
      script.append(" ").append(array).append("[").append(i).append("]").append(gap).append("= \"");
      const Variant& value = table.At(field, r);
      if (value.IsString()) {
        AppendJsStringEscaped(script, value.Str());
      } else {
        AppendJsStringEscaped(script, value.Text());
      }
      script.append("\";\r\n");
    };
    line("Arr_MCId", "   ", 0);
    line("Arr_MCName", " ", 1);
    line("Arr_MCCoding", " ", 2);
  }
  script += "</Script>\r\n";
  return script;
}

// The add and change pages' chooser fills the form's read-only SelectMC; the list page's saves the
// chosen list of one fail code through its own hidden SelectMC into the hidden frame SaveMCList.
enum class Chooser { ForForm, ForList };

std::string MaintainCodeChooser(Chooser kind) {
  const bool list = kind == Chooser::ForList;
  const std::string id_of_maintain = list ? " id=\"Maintain\"" : "";
  const std::string id_of_chosen = list ? " id=\"SelectCode\"" : "";
  std::string html = "<BR>\r\n<div name=\"MC_List\" id=\"MC_List\" style=\"display:none;\">\r\n";
  html += TableStart(770);
  html += "<form action=\"\" method=\"post\" name=\"AddMC\" id=\"AddMC\">\r\n";
  html += std::string("  <tr class=\"topbg\">\r\n    <td colspan=\"3\" align=\"center\" height=\"18\">定义<span id=\"") +
          (list ? "MC_Name" : "Mc_Name") + "\"></span>维修代码</td>\r\n  </tr>\r\n";
  html += std::string("  <tr class=\"tdbg\" align=\"center\">\r\n    <td width=\"300\">所有维修代码 </td>\r\n    <td>") +
          (list ? "操 作" : "操作") + "</td>\r\n    <td width=\"300\">已含有维修代码</td>\r\n  </tr>\r\n";
  html += "  <tr class=\"tdbg\" align=\"center\">\r\n";
  html += "    <td><select name=\"Maintain\"" + id_of_maintain + " size=\"10\" class=\"SList\"></select></td>\r\n";
  html += "    <td><input type=\"button\" name=\"Add\" value=\" --&gt; \" title=\"添加\" onclick=\"Adds();\">"
          "<br><br><br><input type=\"button\" name=\"Del\" value=\" &lt;-- \" title=\"删除\" onclick=\"Dels();\"></td>\r\n";
  html += "    <td><select name=\"SelectCode\"" + id_of_chosen + " size=\"10\" class=\"SList\"></select></td>\r\n";
  html += "  </tr>\r\n";
  html += std::string("  <tr class=\"tdbg\">\r\n    <td colspan=\"3\" align=\"center\">"
                      "<input type=\"button\" name=\"MCSubmit\" value=\" 修 改 \" onclick=\"") +
          (list ? "SubmitForm();\"><input type=\"hidden\" name=\"SelectMC\" id=\"SelectMC\" value=\"\">"
                : "checkform();\">") +
          "</td>\r\n  </tr>\r\n";
  html += "</form>\r\n</table>\r\n";
  if (list) html += "<iframe name=\"SaveMCList\" style=\"display:none\"></iframe>\r\n";
  return html + "</div>\r\n";
}

struct FailCodeValues {
  Variant coding, name, maintain_list;
};

std::string FailCodeForm(std::string action, std::string title, const FailCodeValues& v, std::string_view show_chooser,
                         std::string submit) {
  const std::string coding =
      "<input name=\"Coding\" type=\"text\" value=\"" + HtmlEscape(v.coding.Text()) + "\" size=\"80\">";
  const std::string maintain =
      "<input name=\"SelectMC\" type=\"text\" id=\"SelectMC\" value=\"" + HtmlEscape(v.maintain_list.Text()) +
      "\" size=\"80\" readonly> <input type=\"button\" name=\"MMC\" value=\" 定义维修代码 \" onclick=\"" +
      std::string(show_chooser) + "\">";
  return FormTable({.action = std::move(action),
                    .name = "AddFailCode",
                    .title = std::move(title),
                    .rows = {{"代码编号:", false, coding},
                             {"代码名称:", false, TextInput("Name", v.name)},
                             {"维修代码:", false, maintain}},
                    .submit = std::move(submit)});
}

// The script block of every maintain code, or nothing when there is none. The handle's kept read of the
// table hands out the same rows until the table changes, so each thread keeps the script of the rows it
// last wrote and writes it again only for other rows.
std::string MaintainCodeScript(const Variant& rows) {
  if (!rows.IsRows()) return {};
  thread_local std::weak_ptr<const RowArray> written_from;
  thread_local std::string written;
  const std::shared_ptr<const RowArray> table = rows.RowsPtr();
  if (written_from.lock() != table) {
    written = ScriptOf(*table);
    written_from = table;
  }
  return written;
}

// The list row's button that hands the script the fail code's code, maintain-code list and id.
std::string ChangeListButton(const RowArray& rows, int row) {
  auto argument = [&](int field) { return Quoted(HtmlEscape(JsStringEscape(rows.At(field, row).Text())), '\''); };
  return "<input type=\"button\" name=\"MMC\" id=\"MMC\" value=\" 定义维修代码 \" onclick=\"ModifiFC(" + argument(2) +
         "," + argument(3) + "," + argument(0) + ");\">";
}
}  // namespace

void InterFace::FailCode_Add() {
  WriteRecordPageHead(fun(), kSection);
  fun().LoadScript(Variant(kFailCodeScript));
  const Variant codes = db().Execute("Select * From [MaintainCode]", "", StrType_Arr);
  if (!codes.IsRows()) fun().CueBox(Variant("请先添加维修代码"), Variant("MaintainCode.asp"));
  Html = MaintainCodeScript(codes);
  Html += FailCodeForm("FailCode.asp?Action=SaveAdd", "添 加 故 障 代 码", {Variant(""), Variant(""), Variant("")},
                       "ShowMC_List('');", " 添 加 ");
  Html += MaintainCodeChooser(Chooser::ForForm);
}

void InterFace::FailCode_List() {
  WriteRecordPageHead(fun(), kSection);
  fun().LoadScript(Variant(kFailCodeScript));
  Product& product = Owned(product_);
  product.FailCodeList();
  const Variant codes = db().Execute("Select * From [MaintainCode]", "", StrType_Arr);
  if (!codes.IsRows()) fun().CueBox(Variant("请先添加维修代码"), Variant("MaintainCode.asp"));
  Html = MaintainCodeScript(codes);
  Html += "<form action=\"\" method=\"post\" name=\"FailCodeList\" id=\"AddFailList\">\r\n";
  Html += ListTable(fun(),
                        {.title = "管 理 故 障 代 码",
                         .columns = {{"代码编号"}, {"代码名称"}, {"含维修代码", 210}, {"删除", 50}},
                         .name_column = 2,
                         .cells = {{1}, {.column = 3, .markup = ChangeListButton}},
                         .change_link = "?Action=Modifi&Id=",
                         .delete_link = "FailCode.asp?Action=Del&ID=",
                         .confirm_prefix = "",
                         .no_record = "无故障,请添加",
                         .no_record_align = "right",
                         .pager_base = "FailCode.asp?J=1"},
                        product.Arr_FCList);
  Html += "</form>\r\n";
  Html += MaintainCodeChooser(Chooser::ForList);
}

void InterFace::FailCode_Modifi() {
  WriteRecordPageHead(fun(), kSection);
  fun().LoadScript(Variant(kFailCodeScript));
  Product& product = Owned(product_);
  product.FileNames("FailCode.Asp");
  product.FailCode_ID(fun().RequestID("Id"));
  product.FailCodeOne();
  // Without maintain codes the form still shows, without script data, after what Html holds.
  const Variant codes = db().Execute("Select * From [MaintainCode]", "", StrType_Arr);
  if (codes.IsRows()) Html = MaintainCodeScript(codes);
  Html += FailCodeForm("FailCode.asp?Action=ModifiSave&Id=" + HtmlEscape(product.FailCode_ID().Text()),
                       "修 改 故 障 代 码",
                       {product.FailCode_Coding(), product.FailCode_Name(), product.FailCode_MCList()},
                       "ShowMC_List('FcName','1');", " 修 改 ");
  Html += MaintainCodeChooser(Chooser::ForForm);
}

}  // namespace qv

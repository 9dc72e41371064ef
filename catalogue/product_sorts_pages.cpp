// The product sort pages of InterFace: the paged list of all sorts, and the add and change forms with
// the three hidden panels in which /Script/ProductSort_Add.Js and /Script/ProductSort_Modifi.Js let
// the user compose a brand's product items, job order items and offered fail codes. The forms hand
// those scripts the fail codes, the sorts that can be parents and, on the change form, the sort with
// its configuration, as script data; the change form's values reach its fields only through them.
#include <string>

#include "catalogue/product.h"
#include "catalogue/product_sorts_page_parts.h"
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "frame/markup.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

namespace {
constexpr const char* kSection = "产品分类";
constexpr const char* kListedPage = "ProductSort.Asp";
constexpr const char* kAddScript = "/Script/ProductSort_Add.Js";
constexpr const char* kChangeScript = "/Script/ProductSort_Modifi.Js";

// Fail codes: Id, Name, Coding, Maintain_Id. Possible parents (no series): Id, SortId, Name, Type, Remark.
const ScriptArray kFailCodeLines{"L_FC", "Arr_FC", {0, 1, 2, 3}, " ", "     "};
// The numbers are column positions in a Select * row, and their order is the order of the parts in
// each script record. A column added in the middle of the table shifts them, here and in the list
// page's cells.
const ScriptArray kParentLines{"L_Sort", "Arr_Sort", {0, 1, 2, 3, 4}};

bool IsBrand(const Variant& type) { return IsNumeric(type) && type.CDbl() == Product::SortType_Brand; }

// Turns the Type column, position 3 of a Product_Sort row, into its label for the list. A type
// that is not a number or is none of the three known ones leaves the cell empty.
std::string TypeName(const RowArray& rows, int row) {
  const Variant& type = rows.At(3, row);
  if (!IsNumeric(type)) return "";
  switch (static_cast<int>(type.CDbl())) {
    case Product::SortType_Category: return "产品大类";
    case Product::SortType_Brand: return "产品品牌";
    case Product::SortType_Series: return "产品系列";
    default: return "";
  }
}

// A brand configuration list's read-only field and the button that opens its panel. On the add form
// both start disabled, the field showing that it does not apply yet; the script enables them.
std::string ListField(const char* name, const char* button, const char* label, const char* opens, bool adding) {
  // The button's click handler and both names are used by the browser scripts, so a rename has to
  // be made on both sides.
  const std::string n(name), b(button);
  return "<input name=\"" + n + "\" type=\"text\" id=\"" + n + "\" value=\"" + (adding ? "此项目当前无效!" : "") +
         "\" size=\"60\" readonly" + (adding ? " disabled" : "") + "> <input type=\"button\" name=\"" + b +
         "\" id=\"" + b + "\" value=\"" + label + "\" onClick=\"" + opens + "\"" + (adding ? " disabled" : "") + ">";
}

std::string SortForm(bool adding, std::string action) {
  // A browser does not submit disabled controls, so on the add form a field the script has not
  // enabled sends nothing, and the notice text standing in it is not posted as a value.
  const std::string off = adding ? " disabled" : "";
  // The option values are written out as 1, 2 and 3 and have to agree with the SortType constants,
  // against which the saved type is compared. The two forms call different handlers when the type
  // changes.
  const std::string type =
      std::string("<select name=\"SortType\" id=\"SortType\" onChange=\"") + (adding ? "ShowConfig();" : "ChangeType();") +
      "\"><option value=\"0\">请选择类型</option><option value=\"1\">产品大类</option>"
      "<option value=\"2\">产品品牌</option><option value=\"3\">产品系列</option></select>";
  // Only the 0 entry is written here; the sorts that can be parents reach the browser in Arr_Sort.
  // A parent of 0 marks a top-level sort, which the list page shows without a lookup.
  const std::string parent =
      "<select name=\"SortID\" id=\"SortID\"" + off + "><option value=\"0\">请选择所属分类</option></select>";
  const std::string term = std::string("<input name=\"MaintainTerm\" type=\"text\" id=\"MaintainTerm\" value=\"") +
                           (adding ? "此项目当前无效!" : "") + "\" size=\"10\"" + off + "> 天";
  const std::string remark = "<textarea name=\"Remark\" id=\"Remark\" cols=\"67\" rows=\"5\"" + off + "></textarea>";
  // Both forms have the same rows and field names, so one set of names serves adding and changing.
  // The values stay empty even when changing, because LoadInfo() runs on load and the record
  // travels in SortInfo and SortConfig.
  return FormTable({.action = std::move(action),
                    .name = adding ? "AddSort" : "ModifiSort",
                    .title = adding ? "添 加 产 品 类 别" : "修 改 产 品 类 别",
                    .rows = {{"类别名称:", true, TextInput("Name", Variant(""))},
                             {"类别类型:", true, type},
                             {"所属分类:", true, parent},
                             {"产品信息:", false, ListField("ProductInfo", "Info", " 定义产品信息 ", "Button_Product();", adding)},
                             {"工单信息:", false, ListField("OrderInfo", "Order", " 定义工单信息 ", "Button_Order();", adding)},
                             {"故障代码:", false, ListField("FailCode", "Fail", " 定义故障代码 ", "Button_MC();", adding)},
                             {" 保修期限:", false, term},
                             {"类别备注:", false, remark}},
                    .submit = adding ? " 添 加 " : " 修 改 "});
}

// The texts that tell one item panel from another. Panels() fills this by position and nearly all
// members are plain strings, so two swapped entries still compile and only show up in the browser.
struct ItemPanel {
  const char* div;
  const char* form;
  const char* title;
  const char* span;
  const char* input;
  const char* counter;
  const char* add_button;
  const char* add_call;
  const char* submit;
  bool submit_has_id;
  const char* submit_call;
};

// A panel in which the user lists item names; its button writes the list into the main form.
std::string ItemPanelMarkup(const ItemPanel& p) {
  const std::string submit_id = p.submit_has_id ? std::string(" id=\"") + p.submit + "\"" : "";
  std::string html = std::string("<div id=\"") + p.div + "\" name=\"" + p.div + "\" style=\"display:none;\">\r\n";
  // The panel is a form of its own, so its inputs are not posted with the sort; what the user
  // composes counts only once the submit call has copied it into the main form. TableStart opens
  // the table that the last line closes.
  html += std::string("<form name=\"") + p.form + "\">\r\n" + TableStart(250);
  html += std::string("  <tr class=\"topbg\">\r\n    <td align=\"center\">") + p.title + "</td>\r\n  </tr>\r\n";
  html += "  <tr class=\"tdbg\">\r\n    <td align=\"center\">项 目 名 称</td>\r\n  </tr>\r\n";
  html += std::string("  <tr class=\"tdbg\">\r\n    <td><span id=\"") + p.span + "\">无信息</span></td>\r\n  </tr>\r\n";
  // The hidden counter starts at 0, in step with the span above, which starts with the text for no
  // entries.
  html += std::string("  <tr class=\"tdbg\">\r\n    <td><input name=\"") + p.input + "\" type=\"text\" size=\"20\">" +
          "<input name=\"" + p.counter + "\" type=\"hidden\" value=\"0\"> <input type=\"button\" name=\"" +
          p.add_button + "\" value=\"添加\" onClick=\"" + p.add_call + "\"></td>\r\n  </tr>\r\n";
  html += std::string("  <tr class=\"tdbg\">\r\n    <td align=\"center\"><input type=\"button\" name=\"") + p.submit +
          "\"" + submit_id + " value=\" 修 改 \" onClick=\"" + p.submit_call + "\"></td>\r\n  </tr>\r\n";
  return html + "</table>\r\n</form>\r\n</div>\r\n";
}

// The panel that moves fail codes between all of them and the brand's chosen ones.
std::string FailCodePanel() {
  std::string html = "<div id=\"Div_MC\" name=\"Div_MC\" style=\"display:none;\">\r\n<form name=\"Form_MC\">\r\n";
  html += TableStart(600);
  html += "  <tr class=\"topbg\">\r\n    <td colspan=\"3\" align=\"center\">定 义 故 障 代 码</td>\r\n  </tr>\r\n";
  html += "  <tr class=\"tdbg\" align=\"center\">\r\n    <td>所有故障代码</td>\r\n    <td>操 作</td>\r\n"
          "    <td>已含有故障代码</td>\r\n  </tr>\r\n";
  // Both lists start empty and allow several entries to be selected at once. The fail codes to
  // offer come to the browser in Arr_FC.
  html += "  <tr class=\"tdbg\" align=\"center\">\r\n"
          "    <td><select name=\"Maintain\" id=\"Maintain\" size=\"10\" class=\"SList\" multiple></select></td>\r\n"
          "    <td><input type=\"button\" name=\"Add\" value=\" --&gt; \" title=\"添加\" onClick=\"Adds();\"><br><br>"
          "<input type=\"button\" name=\"Del\" value=\" &lt;-- \" title=\"删除\" onClick=\"Dels();\"></td>\r\n"
          "    <td><select name=\"SelectCode\" id=\"SelectCode\" size=\"10\" class=\"SList\" multiple></select></td>\r\n"
          "  </tr>\r\n";
  // The job order panel also has a button named Submit_Order. The two sit in different forms, and
  // this one carries no id, so the id stays unique in the page.
  html += "  <tr class=\"tdbg\">\r\n    <td colspan=\"3\" align=\"center\"><input type=\"button\" name=\"Submit_Order\" "
          "value=\" 修 改 \" onClick=\"Button_ModifiMC();\"></td>\r\n  </tr>\r\n";
  return html + "</table>\r\n</form>\r\n</div>\r\n";
}

std::string Panels() {
  // HTML forms cannot be nested, so the panels are appended after the main form instead of being
  // placed beside the fields they serve.
  return ItemPanelMarkup({"Div_Product", "Form_Product", "定 义 产 品 信 息", "Span_Product", "AddProductInfo", "ProNum",
                          "Submit_AddProduct", "Product_Add();", "Submit2", true, "Button_ModifiProduct();"}) +
         ItemPanelMarkup({"Div_Order", "Form_Order", "定 义 工 单 信 息", "Span_Order", "AddOrderInfo", "OrdNum",
                          "Submit_AddOrder", "Order_Add();", "Submit_Order", true, "Button_ModifiOrder();"}) +
         FailCodePanel();
}
}  // namespace

void InterFace::ProductSort_List() {
  WriteCataloguePageHead(fun(), kSection, "", {kCommonScript});
  Product& product = Owned(product_);
  product.FileNames(Variant(kListedPage));
  product.ProductSortList();
  // A top-level sort shows "产品大类" as its parent; a parent that is gone leaves the cell empty.
  auto parent_name = [this](const RowArray& rows, int row) -> std::string {
    const Variant& parent = rows.At(1, row);
    if (parent.Equals(Variant(0))) return "产品大类";
    // This runs one query for each listed row that has a parent, so the cost grows with the page
    // size.
    const Variant found = db().Execute("Select [Name] From [Product_Sort] Where [Id] = " + parent.Text(), "", StrType_Arr);
    // The name comes from the table and goes into the cell as markup, so it is escaped here;
    // TypeName returns fixed labels and needs no escaping.
    return found.IsRows() ? HtmlEscape(found.Rows().At(0, 0).Text()) : "";
  };
  // The headings are in display order, while name_column and the cells give column positions in
  // the row. A row of 5, 2, X, 3 shows X, then the series label, then the name of sort 2.
  Html = ListTable(fun(),
                   {.title = "管 理 产 品 类 别",
                    .columns = {{"产品名称"}, {"产品类型"}, {"所属类型"}, {"备注"}, {"删除"}},
                    .name_column = 2,
                    .cells = {{.column = 3, .markup = TypeName}, {.column = 1, .markup = parent_name}, {4}},
                    .change_link = "ProductSort.asp?Action=Modifi&Id=",
                    .delete_link = "ProductSort.asp?Action=Del&ID=",
                    .confirm_prefix = "系统将删除该分类属下所有信息\\n",
                    .no_record = "无产品分类",
                    .pager_base = "ProductSort.asp?J=1"},
                   product.Arr_PSList);
}

void InterFace::ProductSort_Add() {
  WriteCataloguePageHead(fun(), kSection, "", {kCommonScript, kAddScript});
  const Variant fail_codes = db().Execute("Select * From [FailCode]", "", StrType_Arr);
  if (fail_codes.IsRows()) {
    // This assignment starts the page text; the later parts are appended, so it has to come first.
    Html = kScriptBlockStart + ScriptArrayLines(kFailCodeLines, fail_codes) + kScriptBlockEnd;
  } else {
    fun().CueBox(Variant("请先添加故障代码"), Variant(CueURL_Continue));
  }
  // A series has nothing below it, so type 3 is not offered as a parent. SQL also drops rows whose
  // type is Null, since <> is not true for them.
  const Variant parents = db().Execute("Select * From [Product_Sort] Where [Type] <> 3", "", StrType_Arr);
  Html += kScriptBlockStart + ScriptArrayLines(kParentLines, parents) + kScriptBlockEnd;
  Html += SortForm(true, "ProductSort.asp?Action=SaveAdd") + Panels();
}

void InterFace::ProductSort_Modifi() {
  WriteCataloguePageHead(fun(), kSection, "onLoad=\"LoadInfo();\"", {kChangeScript, kCommonScript});
  const Variant fail_codes = db().Execute("Select * From [FailCode]", "", StrType_Arr);
  if (fail_codes.IsRows()) {
    // The script block stays open here and is closed after SortConfig. The other branch opens it
    // itself, so the declarations below stand inside one block either way.
    Html = kScriptBlockStart + ScriptArrayLines(kFailCodeLines, fail_codes);
  } else {
    fun().CueBox(Variant("请先添加故障代码"), Variant(CueURL_Continue));
    Html += kScriptBlockStart;
  }
  const Variant parents = db().Execute("Select * From [Product_Sort] Where [Type] <> 3", "", StrType_Arr);
  if (parents.IsRows()) Html += ScriptArrayLines(kParentLines, parents);

  Product& product = Owned(product_);
  product.FileNames(Variant(kListedPage));
  product.Sort_ID(fun().RequestID("Id"));
  // Loads the record for the id set just before, so the getters below return stored values. The
  // configuration fields are loaded only when the stored type is a brand.
  product.ProductSortOne();
  Html += " var SortInfo = " +
          ScriptRecord({product.Sort_ID(), product.Sort_SortId(), product.Sort_Name(), product.Sort_Type(),
                        product.Sort_Remark()}) +
          ";\r\n";
  // SortConfig is declared in both cases, so the script can test it without an error. Another type
  // gives an empty string, while a brand without a configuration row gives six empty parts, which
  // is five separators in a row.
  Html += IsBrand(product.Sort_Type())
              ? " var SortConfig = " +
                    ScriptRecord({product.SortConfig_ID(), product.SortConfig_SortId(), product.SortConfig_ProInfo(),
                                  product.SortConfig_OrdInfo(), product.SortConfig_FailCode(),
                                  product.SortConfig_MaintainTerm()}) +
                    ";\r\n"
              : " var SortConfig = \"\";\r\n";
  Html += kScriptBlockEnd;
  // The form has no field for the id, so it travels in the action's query string, escaped because
  // it stands inside an attribute.
  Html += SortForm(false, "ProductSort.asp?Action=ModifiSave&Id=" + HtmlEscape(product.Sort_ID().Text())) + Panels();
}

}  // namespace qv

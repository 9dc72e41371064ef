// The job order add page of InterFace: the lookup texts for OrderJob.Js, the entry form AddOrder that
// posts to "JobOrder.asp?Action=SaveAdd", the hidden custom-information editor and the popup of the
// client name suggestions (Autocomplete.Js).
#include "frame/interface.h"
#include "platform/text.h"
#include "service/job_order.h"
#include "service/job_order_page_parts.h"

namespace qv {

namespace {
using job_order_pages::Cell;
using job_order_pages::Row;

// The red labels stand on fields whose setters refuse an empty value; sale number, serial number
// and remark stay plain.
std::string Red(std::string_view label) { return "<font color=\"#FF0000\">" + std::string(label) + "</font>"; }

// A cell across the three columns right of a label.
constexpr const char* kWide = "colspan=\"3\"";

std::string LabelCell(std::string_view label) { return Cell(label, "width=\"110\" align=\"right\""); }

// The extra text is pasted before the closing bracket, so it starts with a blank and has its
// values already escaped. The size is only the visible width: no maxlength is written, and the
// byte limits are enforced by JobOrder's setters.
std::string Input(std::string_view name, int size, std::string_view extra = {}) {
  const std::string n(name);
  return "<input name=\"" + n + "\" type=\"text\" id=\"" + n + "\" size=\"" + std::to_string(size) + "\"" +
         std::string(extra) + ">";
}

// The options post the codes 1 to 4, while the list page's search posts the names. The show page's
// select numbers the types the same way, so a change of codes has to be made in both.
std::string TypeSelect() {
  return CodeSelect("OrderType", "请选择服务类型", {{1, "安装"}, {2, "维修"}, {3, "送机"}, {4, "咨询"}});
}

std::string EntryTable(const Variant& client_names) {
  std::string html = TableStart(784);
  html += "<form name=\"AddOrder\" id=\"AddOrder\" method=\"post\" action=\"JobOrder.asp?Action=SaveAdd\">\r\n";
  html += "  <tr class=\"topbg\">\r\n    <td colspan=\"4\" align=\"center\">新 工 单 录 入</td>\r\n  </tr>\r\n";
  html += Row(LabelCell(Red("产品名称")) +
              Cell(PlaceholderSelect("BigSort", "请选择产品大类", "BigSortChange()") + " " +
                       PlaceholderSelect("BrandSort", "请选择产品品牌", "BrandSortChange()") + " " +
                       PlaceholderSelect("SeriesSort", "请选择产品系列", "SeriesSortChange()") + " " +
                       PlaceholderSelect("Product", "请选择产品"),
                   kWide));
  // The client names reach the browser twice, each time escaped for its place: here as an HTML
  // attribute, and in Str_Client as a script string.
  html += Row(LabelCell(Red("客户名称")) +
              Cell(Input("ClientName", 60, " autolist=\"" + HtmlEscape(client_names.Text()) + "\"") + " " +
                       job_order_pages::Button("ButtonCustomInfo", " 工单自定义信息 ", "Button_CustomInfo()") +
                       job_order_pages::Hidden("CustomInfo", Variant("")),
                   kWide));
  // Whether the sale number may stay empty depends on the type chosen below: AddJobOrder asks for
  // it on installation and delivery, and replaces it with 0 for the other types.
  html += Row(LabelCell("销售单编号") + Cell(Input("VenditionCoding", 20)) + LabelCell(Red("销售员")) +
              Cell(PlaceholderSelect("Seller", "请选择销售员")));
  html += Row(LabelCell(Red("服务类型")) + Cell(TypeSelect()) + LabelCell("产品序列号") + Cell(Input("SerialNum", 30)));
  // The widths fit what is stored: 16 characters hold a day and a time to the minute (10 + 1 + 5),
  // 10 hold a day alone. AddJobOrder binds the first as a timestamp and the second as a date.
  html += Row(LabelCell(Red("申请安装时间")) + Cell(Input("InstallDate", 16)) + LabelCell(Red("购买日期")) +
              Cell(Input("SellDate", 10)));
  html += Row(LabelCell(Red("反映情况")) + Cell(Input("Reflect", 98, " value=\"\""), kWide));
  html += Row(LabelCell("工单备注") +
              Cell("<textarea name=\"Remark\" id=\"Remark\" cols=\"82\" rows=\"3\" wrap=\"VIRTUAL\"></textarea>", kWide));
  // This is the form's only submit button; the custom information button is a plain one and does
  // not post the entry.
  html += "  <tr class=\"tdbg\">\r\n    <td colspan=\"4\" align=\"center\"><input type=\"submit\" name=\"Submit\" "
          "id=\"Submit\" value=\" 添 加 \"></td>\r\n  </tr>\r\n";
  return html + "</form>\r\n</table>\r\n";
}


// The popup starts hidden. Both blocks stop a click from bubbling, so that choosing inside the
// popup does not also run the page's own divclick() handler.
constexpr const char* kAutocompletePopup =
    "<div id=\"__AutocompleteDiv\" style=\"position: absolute;border: 1 solid #000000;display:none;height:180px;"
    "background:#FFFFFF;\" onclick=\"event.cancelBubble=true\"><div class=\"sdiv\" id=\"__AutocompleteDivlist\" "
    "onclick=\"event.cancelBubble=true\"></div></div>\r\n";
}  // namespace

void InterFace::JobOrder_Add() {
  // LoadInfo() runs on the load event, when the script variables written further down already
  // exist; this is why the script files may come before the data.
  fun().Header(Variant(std::string(kSystemTitle) + " -- 订单管理"), Variant(kStyleSheet),
               Variant("onLoad=\"LoadInfo();\" onclick=\"divclick();\" onkeydown=\"KeyDown();\""), Variant(true));
  fun().LoadScript(Variant("/Script/Autocomplete.Js"));
  fun().LoadScript(Variant("/Script/OrderJob.Js"));
  fun().LoadScript(Variant(kCommonScript));
  JobOrder& order = Owned(job_order_);
  // This assignment starts Html afresh and the lines below append to it, so it has to stay first.
  // The order object serves only its lookup texts here; nothing is validated or saved.
  Html = job_order_pages::ScriptData({{"Str_Client", order.Client_Info()},
                                      {"Str_Sort", order.Prduoct_Sort()},
                                      {"Str_SortConfig", order.Product_SortConfig()},
                                      {"Str_Product", order.Product_Info()},
                                      {"Str_Seller", order.Seller_Info()}});
  Html += "<link type=\"text/css\" rel=\"stylesheet\" href=\"/Css/Auto.css\" />\r\n";
  Html += EntryTable(order.Client_Info());
  // The editor is hidden on this page, whereas the show page passes no style and leaves it
  // visible.
  Html += job_order_pages::CustomInfoEditor(" style=\"display:none\"", "工 单 信 息");
  Html += kAutocompletePopup;
}

}  // namespace qv

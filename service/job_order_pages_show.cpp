// The job order show page of InterFace: one order of the view OrderList with its client, seller,
// maintenance man and product, the controls of the three processing steps, the carry-over, the
// client's opinion and the remark, and its custom information. OrderJob2.Js fills the selects from
// the lookup texts and the order's ids, offers what the state allows and posts the form ModifiOrder
// to "JobOrder.asp" with the step's Action.
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "service/job_order.h"
#include "service/job_order_page_parts.h"

namespace qv {

namespace {
using job_order_pages::Button;
using job_order_pages::Cell;
using job_order_pages::Hidden;
using job_order_pages::Row;

// The order's row of OrderList, read by position.
class OrderRow {
 public:
  explicit OrderRow(const Variant& rows) : rows_(rows) {}
  const Variant& At(int position) const { return rows_.Rows().At(position, 0); }
  std::string Html(int position) const { return HtmlEscape(At(position).Text()); }

 private:
  Variant rows_;
};

std::string Label(std::string_view label, std::string_view attributes = {}) {
  return Cell(label, attributes.empty() ? "align=\"right\"" : "align=\"right\" " + std::string(attributes));
}

std::string ReadOnlyInput(std::string_view name, const Variant& value, int size) {
  const std::string n(name);
  return "<input name=\"" + n + "\" type=\"text\" id=\"" + n + "\" value=\"" + HtmlEscape(value.Text()) +
         "\" size=\"" + std::to_string(size) + "\" readonly>";
}

// The type select: the placeholder and the four types, the order's marked, one option a line; no
// option at all for a type outside 1 to 4.
std::string TypeSelect(const Variant& type) {
  std::string options = "\r\n";
  const double number = IsNumeric(type) ? type.CDbl() : 0;
  if (number == 1 || number == 2 || number == 3 || number == 4) {
    options += Option("0", "请选择服务类型") + "\r\n";
    const char* names[] = {"安装", "维修", "送机", "咨询"};
    for (int code = 1; code <= 4; ++code) {
      options += Option(std::to_string(code), names[code - 1], code == number ? " selected" : "") + "\r\n";
    }
  }
  return Select("OrderType", options);
}

std::string OrderForm(const OrderRow& o) {
  std::string html = TableStart(770, 3);
  html += "<form name=\"ModifiOrder\" id=\"ModifiOrder\" method=\"post\" action=\"JobOrder.asp\">\r\n";
  html += "  <tr class=\"topbg\">\r\n    <td colspan=\"4\" align=\"center\">工 单 录 入</td>\r\n  </tr>\r\n";
  html += Row(Label("客户名称:", "width=\"120\"") + Cell(o.Html(6)) + Label("联系电话:", "width=\"120\"") +
              Cell(o.Html(7)));
  html += Row(Label("联系地址:") + Cell(o.Html(8), "colspan=\"3\""));
  html += Row(Label("销售员姓名:") + Cell(o.Html(13)) + Label("销售员联系方式:") + Cell(o.Html(14)));
  html += Row(Label("工程师姓名:") + Cell(o.Html(16)) + Label("工程师联系方式:") + Cell(o.Html(17) + "  " + o.Html(18)));
  html += Row(Label("客户反映情况:") + Cell(o.Html(4), "colspan=\"3\""));
  html += Row(Label("产品名称:") +
              Cell(o.Html(10) + " " + Button("ButtonCustomInfo", "设置自定义信息", "Button_CustomInfo()") +
                       Hidden("CustomInfo", o.At(3)),
                   "colspan=\"3\""));
  html += Row(Label("产品序列号:") + Cell(TextInput("SerialNum", o.At(19), 40)) + Label("购买日期:") + Cell(o.Html(20)));
  html += Row(Label("接单时间:") + Cell(HtmlEscape(job_order_pages::TakenTime(o.At(23)))) + Label("要求服务时间:") +
              Cell(o.Html(22)));
  html += Row(Label("工单状态:") + Cell("<b>" + o.Html(1) + "</b>") + Label("服务类型:") + Cell(TypeSelect(o.At(34))));
  html += Row(Label("联系信息") + Cell("要求时间: " + TextInput("AppealDate", o.At(24), 16)) +
              Cell("联系时间: " + ReadOnlyInput("ContactDate", o.At(25), 16)) +
              Cell(Button("Button_Contact", "联系客户", "Submit_Contact()"), "align=\"center\""));
  html += Row(Label("派工处理") + Cell("工程师: " + PlaceholderSelect("MaintenanceMan", "请选择维修员")) +
              Cell("派工时间: " + ReadOnlyInput("ExpediteDate", o.At(26), 16)) +
              Cell(Button("Button_Expedite", "人力调配", "Submit_Expedite()"), "align=\"center\""));
  html += Row(Label("服务结单", "rowspan=\"2\"") + Cell(PlaceholderSelect("FailCode", "请选择故障现象", "FCChange()")) +
              Cell("服务开始时间: " + TextInput("ServeStateDate", o.At(27), 16)) +
              Cell(Button("Botton_Serve", "完成工单", "Submit_Service()"), "rowspan=\"2\" align=\"center\""));
  html += Row(Cell(PlaceholderSelect("MaintainCode", "请选择维修方法")) +
              Cell("服务结束时间: " + TextInput("ServeEndDate", o.At(28), 16)));
  html += Row(Label("处理遗留", "rowspan=\"2\"") + Cell("遗留描述: " + TextInput("Carryover", o.At(32), 60), "colspan=\"2\"") +
              Cell(Button("Botton_Carryover", "处理遗留", "Submit_Carryover()"), "rowspan=\"2\" align=\"center\""));
  html += Row(Cell("遗留时间: " + ReadOnlyInput("CarryOverDate", o.At(31), 16), "colspan=\"2\""));
  html += Row(Label("客户意见:") + Cell(TextArea("Opinion", o.At(35), "VIRTUAL"), "colspan=\"3\""));
  // The remark is stored HTML-encoded: the text area holds it decoded, so that saving it unchanged
  // stores it as it was.
  html += Row(Label("工单备注:") +
              Cell(TextArea("Remark", Variant(text_rules::HtmlDecode(o.At(33).Text())), "VIRTUAL"), "colspan=\"3\""));
  html += Row(Cell(Button("Submit", "关闭", "CloseOrder()") + Hidden("Order_ProductID", o.At(37)) +
                       Hidden("Product", o.At(11)),
                   "colspan=\"4\" align=\"center\""));
  return html + "</form>\r\n</table>\r\n";
}

}  // namespace

void InterFace::JobOrder_ShowOrder() {
  fun().Header(Variant(std::string(kSystemTitle) + " -- 工单处理"), Variant(kStyleSheet),
               Variant("onLoad=\"LoadInfo();\""), Variant(true));
  fun().LoadScript(Variant("/Script/OrderJob2.Js"));
  const Variant requested = fun().RequestID("Id");
  // A fractional or out-of-range id names no order, and never reaches the statement.
  if (!IsWholeNumber(requested)) fun().CueBox(Variant("工单不存在!"), Variant(CueURL_Back));
  const std::string id = fun().SQLIn(requested).Text();
  const Variant count = db().Execute("Select Count(Id) From [OrderList] Where [Id] = " + id, "", StrType_Fun);
  if (count.CDbl() <= 0) fun().CueBox(Variant("工单不存在!"), Variant(CueURL_Back));
  const OrderRow order(db().Execute("Select * From [OrderList] Where [ID] = " + id, "", StrType_Arr));
  JobOrder& lookups = Owned(job_order_);
  std::string ids;
  for (int position : {0, 36, 11, 15, 29, 30}) {
    if (position != 0) ids += "@@";
    ids += order.At(position).Text();
  }
  // The product's sorts follow the five lines the page hands over, so that the script can find the
  // order's brand (its custom items and offered fail codes).
  Html = job_order_pages::ScriptData({{"Str_SortConfig", lookups.Product_SortConfig()},
                                      {"Str_MM", lookups.MaintenanceMan_Info()},
                                      {"Str_Order", Variant(ids)},
                                      {"Str_FC", lookups.FailCode_Info()},
                                      {"Str_MMC", lookups.MaintainCode_Info()},
                                      {"Str_Product", lookups.Product_Info()},
                                      {"Str_Sort", lookups.Prduoct_Sort()}});
  Html += OrderForm(order);
  Html += job_order_pages::CustomInfoEditor("", "<span Id=\"\">自 定 义 信 息</span>");
}

}  // namespace qv

// The job order list page of InterFace: the search form and quick filters (both read by the hosting
// page, which builds the list condition), then one page of orders, newest first, each client name
// linking to the order's show page, and the pager, which keeps the search keys.
#include "frame/entity_page.h"
#include "frame/global.h"
#include "frame/interface.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "service/job_order.h"
#include "service/job_order_page_parts.h"

namespace qv {

namespace {

constexpr int kColumns = 8;

std::string SearchTable() {
  auto field = [](std::string_view label, std::string_view name) {
    return "    <td>" + std::string(label) + " " + TextInput(name, Variant(""), 30) + "</td>\r\n";
  };
  std::string types = Option("", "请选择服务类型");
  for (const char* type : {"安装", "维修", "送机", "咨询"}) types += Option(type, type);
  return TableStart(770) +
         "  <tr class=\"title\">\r\n    <td colspan=\"3\" align=\"center\">工&nbsp;单&nbsp;查&nbsp;询</td>\r\n  </tr>\r\n"
         "<form action=\"#\" method=\"Get\">\r\n"
         "  <tr class=\"tdbg\">\r\n" +
         field("客户名称", "Name") + field("客户地址", "Address") + field("客户电话", "Tel") +
         "  </tr>\r\n  <tr class=\"tdbg\">\r\n" + field("登记时间", "AddDate") + "    <td>服务类型 " + Select("OrderType", types) +
         "</td>\r\n    <td><input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\" 查 找 \"></td>\r\n"
         "  </tr>\r\n</form>\r\n"
         "  <tr class=\"tdbg\">\r\n    <td colspan=\"10\">快捷查询:&nbsp;&nbsp;<a href=\"?Show=All\">全部</a>&nbsp;|&nbsp;"
         "<a href=\"?Show=New\">新工单</a>&nbsp;|&nbsp;<a href=\"?Show=Service\">服务中</a>&nbsp;|&nbsp;"
         "<a href=\"?Show=End\">已结单</a></td>\r\n  </tr>\r\n"
         "</table><Br>\r\n";
}

// The text of an order's link: the client's name, or, when the client was deleted (the order keeps
// naming it), a text that says so, so that the link stays there to be clicked.
std::string ClientLinkText(const std::string& escaped_name) { return escaped_name.empty() ? "(已删除)" : escaped_name; }

// One row per order: the client's name (the link to its page), product, state, type, purchase date,
// time taken, seller and maintenance man.
std::string OrderRows(const RowArray& rows) {
  auto text = [&](int field, int row) { return HtmlEscape(rows.At(field, row).Text()); };
  std::string html;
  for (int r = 0; r <= rows.UBoundRow(); ++r) {
    html += kListRow;
    html += "    <td><a href=\"" + std::string(job_order_pages::kShowLink) + text(0, r) + "\">" +
            ClientLinkText(text(6, r)) + "</a></td>\r\n";
    for (int field : {10, 1, 2, 20}) html += "    <td>" + text(field, r) + "</td>\r\n";
    html += "    <td>" + HtmlEscape(job_order_pages::TakenTime(rows.At(23, r))) + "</td>\r\n";
    for (int field : {13, 16}) html += "    <td>" + text(field, r) + "</td>\r\n";
    html += "  </tr>\r\n";
  }
  return html;
}

std::string ListTable(Fun& fun, const Variant& orders) {
  std::string html = TableStart(770);
  html += "  <tr class=\"topbg\">\r\n    <td colspan=\"8\" align=\"center\">工 单 管 理</td>\r\n  </tr>\r\n";
  html += "  <tr class=\"title\" align=\"center\">\r\n";
  for (const char* header : {"客户信息", "产品名称", "状态", "类型", "购买日期", "接单时间", "销售员", "维修员"}) {
    html += std::string("    <td>") + header + "</td>\r\n";
  }
  html += "  </tr>\r\n";
  html += orders.IsRows() ? OrderRows(orders.Rows()) : SpanningRow(kColumns, "center", "<b>无工单信息</b>");
  const GlobalState& g = Global();
  const std::string base = PagerBaseWithKeys(
      "JobOrder.asp?J=1", {"Name", "Address", "Tel", "AddDate", "OrderType", "Show"});
  html +=
      SpanningRow(kColumns, "right",
                  fun.PageCode(Variant(base), Variant(g.RecordCount), Variant(g.PageSize), Variant(g.PageNo)).Text());
  return html + "</table>\r\n";
}
}  // namespace

void InterFace::JobOrder_List(const Variant& StrWhere) {
  WriteRecordPageHead(fun(), "工单管理");
  JobOrder& order = Owned(job_order_);
  order.OrderList(StrWhere);
  Html = SearchTable() + ListTable(fun(), order.Arr_OrderList);
}

}  // namespace qv

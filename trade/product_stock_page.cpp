// The stock-on-hand page of InterFace: the whole stock paged, a search by parts of the product and
// stock names (a GET form; paged, its pager repeating the search), and the unpaged list of products
// out of stock (its pager counts its own rows). It reads its own Action and search keys from the request.
#include <algorithm>

#include "frame/interface.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

namespace {
constexpr const char* kBadProductText = R"(产品名称中含有['"-!=;:()@%*+/\-]等非法字符!)";
constexpr const char* kBadStockText = R"(仓库名称中含有['"-!=;:()@%*+/\-]等非法字符!)";

std::string StockRows(const Variant& rows) {
  if (!rows.IsRows()) {
    return "  <tr class=\"tdbg\" align=\"center\">\r\n    <td colspan=\"5\"><b>无库存记录</b></td>\r\n  </tr>\r\n";
  }
  std::string html;
  const RowArray& table = rows.Rows();
  for (int r = 0; r <= table.UBoundRow(); ++r) {
    html += "  <tr align=\"center\" bgcolor=\"#E1F4EE\" onmouseover=\"this.bgColor='#CFF1DA';\" "
            "onmouseout=\"this.bgColor='#E1F4EE';\">\r\n";
    for (int column : {1, 2, 3, 4, 6}) html += "    <td>" + HtmlEscape(table.At(column, r).Text()) + "</td>\r\n";
    html += "  </tr>\r\n";
  }
  return html;
}
}  // namespace

void InterFace::Show_ProductStock() {
  fun().Header(Variant(std::string(kSystemTitle) + " -- 产品库存"), Variant(kStyleSheet), Variant(""), Variant(true));
  fun().LoadScript(Variant(kCommonScript));
  const Request& request = CurrentRequest();
  const std::string action = request.QueryString("Action").Text();
  GlobalState& g = Global();
  g.PageSize = 20;
  g.PageNo = fun().GetCurrentPage().CLng();

  std::string product_text, stock_text, pager_base = "?J=1";
  Variant rows;
  if (action == "QueryStock") {
    const std::string product = Trim(request.Item("ProductName").Text());
    const std::string stock = Trim(request.Item("StockName").Text());
    product_text = text_rules::SqlIn(product);
    stock_text = text_rules::SqlIn(stock);
    std::string filter;
    if (!product_text.empty()) {
      if (text_rules::HasBadWord(product_text)) fun().CueBox(Variant(kBadProductText), Variant(CueURL_Back));
      filter = "CHARINDEX ('" + product_text + "',ProductName) > 0";
    }
    if (!stock_text.empty()) {
      if (text_rules::HasBadWord(stock_text)) fun().CueBox(Variant(kBadStockText), Variant(CueURL_Back));
      filter += (filter.empty() ? "" : "And ") + ("CHARINDEX ('" + stock_text + "',StockName)>0");
    }
    rows = db().Execute("Stock_Product", filter, StrType_Page);
    pager_base = "?Action=QueryStock&ProductName=" + UrlEncodeCp936(product) + "&StockName=" + UrlEncodeCp936(stock);
  } else if (action == "NotStock") {
    rows = db().Execute("Select * From [Stock_Product] Where [Number] = 0", "", StrType_Arr);
    // The list is not paged: its pager is one page of its own rows.
    g.RecordCount = rows.IsRows() ? rows.Rows().RowCount() : 0;
    g.PageSize = std::max(g.RecordCount, 1);
    g.PageNo = 1;
  } else {
    rows = db().Execute("Stock_Product", "", StrType_Page);
  }

  auto line = [&](std::string_view text) { Html.append(text).append("\r\n"); };
  Html.clear();
  line(R"(<table cellpadding="2" cellspacing="1" border="0" width="770" class="border" align="center">)");
  line("  <tr class=\"topbg\">\r\n    <td colspan=\"5\" align=\"center\">产品库存查询</td>\r\n  </tr>");
  line("  <tr class=\"tdbg\">\r\n    <td colspan=\"5\">");
  line(R"(<table width="100%" border="0" cellspacing="0" cellpadding="0">)");
  // The search is a GET form: going back from a refused search shows the search before it again
  // instead of asking to post it once more.
  line(R"(<form name="QueryStock" method="get" action="ProductStock.asp">)");
  line("  <tr>\r\n    <td><input type=\"hidden\" name=\"Action\" value=\"QueryStock\">"
       "产品名称:<input name=\"ProductName\" type=\"text\" id=\"ProductName\" value=\"" +
       HtmlEscape(product_text) + "\">&nbsp;所属仓库:<input name=\"StockName\" type=\"text\" id=\"StockName\" value=\"" +
       HtmlEscape(stock_text) + "\">&nbsp;<input type=\"submit\" name=\"Submit\" value=\"查询\">"
       "&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"?Action=NotStock\"><b>显示零库存产品</b></a></td>\r\n  </tr>");
  line("</form>\r\n</table>");
  line("    </td>\r\n  </tr>");
  line("  <tr class=\"title\" align=\"center\">\r\n    <td>产品名称</td>\r\n    <td>所属仓库</td>\r\n"
       "    <td>库存数量</td>\r\n    <td>最后进价</td>\r\n    <td>最后进货时间</td>\r\n  </tr>");
  Html += StockRows(rows);
  line("  <tr class=\"tdbg\" align=\"right\">\r\n    <td colspan=\"5\">" +
       fun().PageCode(Variant(pager_base), Variant(g.RecordCount), Variant(g.PageSize), Variant(g.PageNo)).Text() +
       "</td>\r\n  </tr>");
  line("</table>");
}

}  // namespace qv

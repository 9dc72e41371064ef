// The sale pages of InterFace: the sales order form (its whole page in Html, with the sellers, stocks,
// client names and products in stock), the list of sales with the mark-as-paid link, and one sale
// shown read-only with its product rows. Links and the form's action are relative to Vendition.Asp,
// which serves the three.
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "trade/add_page_head.h"
#include "trade/document_number.h"
#include "trade/document_rules.h"
#include "trade/trade_page_parts.h"
#include "trade/vendition.h"

namespace qv {

namespace {
constexpr const char* kSection = "销售管理";
constexpr const char* kHostingPage = "Vendition.Asp";
// StateCell compares the view's state text with this exactly. It differs from the form's option
// text 付款, and a change of the wording in the view would give paid sales the link again.
constexpr const char* kPaidText = "已付款";

// Writes its content as markup; values go through TextCell, which escapes, unless they are already
// markup or stored encoded.
std::string Cell(std::string_view content) { return "    <td>" + std::string(content) + "</td>\r\n"; }
std::string TextCell(const Variant& value) { return Cell(HtmlEscape(value.Text())); }

// The state cell of a list row: a paid sale's text alone; any other state in red inside the
// mark-as-paid link.
std::string StateCell(const Variant& state, const std::string& id) {
  const std::string text = HtmlEscape(state.Text());
  if (state.Text() == kPaidText) return Cell(text);
  // The id stands in a script string inside an HTML attribute, so it is escaped for the script
  // first and for HTML second, the reverse of the order in which the browser undoes them.
  // Cancelling the question sends no request; confirming it requests ChangeState.
  return Cell("<a href=\"#\" onclick=\"if(confirm('是否已付款？')){document.location.href='?Action=ChangeState&Id=" +
              HtmlEscape(JsStringEscape(id)) + "'}\"><font color=\"#FF0000\">" + text + "</font></a>");
}

// The product rows of a sale under their title row.
std::string ProductRowsTable(const Variant& rows) {
  // Returns a complete table; without rows it holds the title row alone.
  std::string html = "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"border_Small\">\r\n";
  html += "      <tr>\r\n        <td width=\"200\" class=\"Td_TopSmall\">&nbsp;产 品 名 称 </td>\r\n"
          "        <td width=\"100\" class=\"Td_TopSmall\">单&nbsp;&nbsp;价</td>\r\n"
          "        <td width=\"100\" class=\"Td_TopSmall\">数&nbsp;&nbsp;量</td>\r\n"
          "        <td width=\"100\" class=\"Td_TopSmall\">金&nbsp;&nbsp;额</td>\r\n"
          "        <td class=\"Td_ToprightSmall\">备&nbsp;&nbsp;注</td>\r\n      </tr>\r\n";
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    auto text = [&](int column, int row) { return HtmlEscape(table.At(column, row).Text()); };
    for (int r = 0; r <= table.UBoundRow(); ++r) {
      // Read in heading order, the columns are 2, 4, 3, 5, 7: the price is column 4 and the
      // quantity column 3. Each is one higher than in the product rows of a purchase, so the
      // positions of the two pages can't be exchanged. The space after the remark keeps that cell
      // from being empty when there is none.
      html += "      <tr>\r\n        <td width=\"200\" class=\"Td_TopSmall\">" + text(2, r) +
              "</td>\r\n        <td width=\"100\" class=\"Td_TopSmall\">" + text(4, r) +
              "</td>\r\n        <td width=\"100\" class=\"Td_TopSmall\">" + text(3, r) +
              "</td>\r\n        <td width=\"100\" class=\"Td_TopSmall\">" + text(5, r) +
              "</td>\r\n        <td class=\"Td_ToprightSmall\">" + text(7, r) + "&nbsp;</td>\r\n      </tr>\r\n";
    }
  }
  return html + "    </table>";
}
}  // namespace

// Collects the page in a local text and assigns Html once at the end. Seller and stock are chosen
// by id, while the client is typed as text, because Vendition_Insert takes a name and not an id
// for it.
void InterFace::Vendition_Add() {
  const Variant sellers = db().Execute("Select [Id],[Name] From [Seller]", "", StrType_Arr);
  const Variant stocks = db().Execute("Select [Id],[Name] From [Finance_Stock_Name]", "", StrType_Arr);
  const Variant clients = db().Execute("Select [Name] From [Client_Main]", "", StrType_Arr);
  // Only products with a quantity above 0 are read, so a sold-out product is not among the names
  // offered.
  const Variant products = db().Execute("Select [ProductName] From [Stock_Product] Where [Number] > 0", "", StrType_Arr);

  std::string html = SaleAddPageHead(ProductNamesLine(JoinColumn(products, 0)));
  html += TableStart(770);
  html += "  <form action=\"?Action=SaveAdd\" method=\"post\" name=\"AddVendition\" id=\"AddVendition\">\r\n";
  html += DocumentTitleRow("销 售 单");
  html +=
      DocumentRow("编&nbsp;&nbsp;&nbsp;&nbsp;号:" + LineInput("Coding", Variant(NewDocumentNumber()), 50, " readonly"),
                  "录单日期:" + LineInput("Orderdate", Variant(""), 45));
  // The client names go into an attribute, so the joined text is escaped as a whole; the product
  // names above go into the page head through ProductNamesLine instead.
  html += DocumentRow("客户名称:" + LineInput("ClientName", Variant(""), 50,
                                              " autolist=\"" + HtmlEscape(JoinColumn(clients, 0)) + "\""),
                      "发货仓库:" + RecordSelect("Stock", "请选择发货仓库", stocks));
  html += DocumentRow(
      "销 售 员:" + RecordSelect("SellerId", "请选择销售员", sellers),
      "单据状态:" + CodeSelect("State", "请选择", {{SaleState_Paid, "付款"}, {SaleState_Unpaid, "未付款"}}));
  html += DocumentWideRow("备&nbsp;&nbsp;&nbsp;&nbsp;注:" + LineInput("Remark", Variant(""), 110), false);
  // The table holds only headings and the div is empty, in step with the hidden Product_Num of 0
  // further down: the form is served with no product rows.
  html += DocumentWideRow(
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"border_Small\">\r\n"
      "      <tr>\r\n        <td width=\"200\" class=\"Td_TopSmall\"><a href=\"#\" onClick=\"AddProductTable();\">"
      "<img src=\"/Images/Add.gif\" border=\"0\"></a>产 品 名 称</td>\r\n"
      "        <td width=\"100\" class=\"Td_TopSmall\">单&nbsp;&nbsp;价</td>\r\n"
      "        <td width=\"100\" class=\"Td_TopSmall\">数&nbsp;&nbsp;量</td>\r\n"
      "        <td width=\"100\" class=\"Td_TopSmall\">金&nbsp;&nbsp;额</td>\r\n"
      "        <td class=\"Td_ToprightSmall\">备&nbsp;&nbsp;注</td>\r\n      </tr>\r\n"
      "    </table><div id=\"Product_Content\"></div>",
      true);
  // The total starts at 0 and is read-only, so only script can change it, yet it is posted with
  // the form.
  html += DocumentWideRow("总金额:" + LineInput("OrderTotal", Variant("0"), 30, " readonly") +
                              "&nbsp;&nbsp;&nbsp;付款方式:" +
                              CodeSelect("Mode", "请选择", {{PayMode_Cash, "现金"}, {PayMode_Cheque, "支票"}}),
                          false);
  html += DocumentWideRow(
      "<input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\" 保 存 \">"
      "<input name=\"Product_Num\" type=\"hidden\" id=\"Product_Num\" value=\"0\">",
      true);
  html += "  </form>\r\n</table>\r\n";
  Html = html + AutocompletePopup();
}

void InterFace::Vendition_List() {
  WriteRecordPageHead(fun(), kSection);
  Vendition& vendition = Owned(vendition_);
  vendition.FileNames(kHostingPage);
  vendition.VenditionList();

  std::string html = TableStart(770);
  // Nine is the number of headings below and returns in NoRecordRow and the pager row; a new
  // column changes all three.
  html += "  <tr class=\"topbg\">\r\n    <td colspan=\"9\" align=\"center\">销 售 单 查 询</td>\r\n  </tr>\r\n";
  html += "  <tr class=\"title\" align=\"center\">\r\n"
          "    <td width=\"110\" height=\"23\">编&nbsp;&nbsp;&nbsp;号</td>\r\n"
          "    <td>客户名称</td>\r\n"
          "    <td width=\"50\">销售员</td>\r\n"
          "    <td width=\"60\">发货仓库</td>\r\n"
          "    <td width=\"60\">金&nbsp;&nbsp;额</td>\r\n"
          "    <td width=\"60\">支付方式</td>\r\n"
          "    <td width=\"60\">支付状态</td>\r\n"
          "    <td width=\"70\">进货时间</td>\r\n"
          "    <td>备&nbsp;&nbsp;注</td>\r\n  </tr>\r\n";
  const Variant& rows = vendition.Arr_VenditionList;
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    for (int r = 0; r <= table.UBoundRow(); ++r) {
      const std::string id = table.At(0, r).Text();
      html += kListRow;
      // The show link stands inside the number's cell, where a browser keeps it.
      html += "    <td height=\"23\"><a href=\"?Action=ShowVendition&Id=" + HtmlEscape(id) + "\">" +
              HtmlEscape(table.At(1, r).Text()) + "</a></td>\r\n";
      // The view's order is id, number, seller, stock, client, amount, state, pay mode, date,
      // remark, as in ShowVendition. The headings put the client before the seller and the pay
      // mode before the state, so the cells are picked as 4, 2, 3, 5, 7, then 6, 8 and 9.
      for (int column : {4, 2, 3, 5, 7}) html += TextCell(table.At(column, r));
      html += StateCell(table.At(6, r), id);
      html += TextCell(table.At(8, r));
      html += Cell(table.At(9, r).Text());  // the remark as stored (HTML-encoded)
      html += "  </tr>\r\n";
    }
  } else {
    html += NoRecordRow(9, "无销售记录");
  }
  Html = html + PagerRowAndEnd(fun(), 9, "?J=1");
}

// Setting the id, loading and only then writing the page head is the needed order: ShowVendition
// builds its statements from the id, and a refused id stops the request before the head is
// written.
void InterFace::Vendition_Show() {
  Vendition& vendition = Owned(vendition_);
  vendition.FileNames(kHostingPage);
  vendition.Vendition_ID(fun().RequestID("Id"));
  vendition.ShowVendition();
  WriteRecordPageHead(fun(), kSection);

  constexpr const char* kReadOnly = " readonly";
  std::string html = TableStart(770);
  html += DocumentTitleRow("销 售 单");
  html +=
      DocumentRow("编&nbsp;&nbsp;&nbsp;&nbsp;号:" + LineInput("Coding", vendition.Vendition_Coding(), 50, kReadOnly),
                  "录单日期:" + LineInput("Orderdate", vendition.Vendition_Date(), 45, kReadOnly));
  html += DocumentRow("客户名称:" + LineInput("ClientName", vendition.Vendition_Client(), 50, kReadOnly),
                      "发货仓库:" + LineInput("StockName", vendition.Vendition_StockID(), 50, kReadOnly));
  html += DocumentRow("销 售 员:" + LineInput("Seller", vendition.Vendition_SellerID(), 50, kReadOnly),
                      "单据状态:" + LineInput("OrderState", vendition.Vendition_State(), 50, kReadOnly));
  // The remark is stored encoded, so it alone skips the escaping; the other inputs escape their
  // values.
  html += DocumentWideRow("备&nbsp;&nbsp;&nbsp;&nbsp;注:" +
                              LineInput("Remark", vendition.Vendition_Remark(), 110, kReadOnly, Shown::AsStored),
                          false);
  html += DocumentWideRow(ProductRowsTable(vendition.Arr_OrderProduct), true);
  html += DocumentWideRow(
      "总金额:" + LineInput("OrderTotal", vendition.Vendition_Total(), 30, kReadOnly) +
          "&nbsp;&nbsp;&nbsp;付款方式:" + LineInput("PayMode", vendition.Vendition_PayMode(), 50, kReadOnly),
      false);
  Html = html + "</table>\r\n";
}

}  // namespace qv

// The purchase pages of InterFace: the add form with its own page head (everything goes into Html),
// the list (each number linked to its show page, no delete link) and the read-only show page. Links
// are relative to Purchase.Asp, which serves them.
#include "frame/interface.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "trade/add_page_head.h"
#include "trade/document_number.h"
#include "trade/document_rules.h"
#include "trade/purchase.h"
#include "trade/trade_page_parts.h"

namespace qv {

namespace {
constexpr const char* kSection = "进货单管理";
constexpr const char* kPage = "Purchase.Asp";

// Ends every line with CRLF, the last one too, so results can be joined directly. The views may
// point at temporary strings, because those live until the whole call has returned.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

std::string PurchaseAddPageHead(std::string_view names_line) {
  // names_line is put into the script element unchanged, so it must already be valid script. The
  // body tag stays open for the page that follows. The last literal needs the delimiter x because
  // divclick() is followed by a quote there, and a parenthesis with a quote would end a plain raw
  // string.
  return Lines({"<html>", "<head>", R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312">)",
                R"(<link type="text/css" rel="stylesheet" href="/Css/style.css" />)",
                R"(<link type="text/css" rel="stylesheet" href="/Css/Auto.css" />)",
                "<title>" + std::string(kSystemTitle) + " -- " + kSection + "</title>",
                R"(<script language="javascript" src="/Script/Purchase_Add.Js"></script>)",
                R"(<script language="javascript" src="/Script/Autocomplete.JS"></script>)",
                R"(<script language="javascript">)", names_line, "</script>", "</head>",
                R"x(<body onLoad="Load();" onclick="divclick()" onkeydown="KeyDown()">)x"});
}

// The heading table of the product rows; on the add form its first cell holds the add-row button.
std::string ProductHeading(std::string_view first_cell) {
  // Opens the table and leaves it open, so the caller appends its rows, if there are any, and the
  // closing tag.
  return Lines({R"(<table width="100%" border="0" cellpadding="0" cellspacing="0" class="border_Small">)",
                R"(  <tr class="title">)",
                R"(    <td width="200" class="Td_TopSmall">)" + std::string(first_cell) + "</td>",
                R"(    <td width="100" class="Td_TopSmall">单&nbsp;&nbsp;价</td>)",
                R"(    <td width="100" class="Td_TopSmall">数&nbsp;&nbsp;量</td>)",
                R"(    <td width="100" class="Td_TopSmall">金&nbsp;&nbsp;额</td>)",
                R"(    <td class="Td_ToprightSmall">备&nbsp;&nbsp;注</td>)", "  </tr>"});
}

// The show page's product rows: read-only inputs of the row array's positions.
std::string ProductRows(const Variant& rows) {
  std::string html;
  // A purchase without product rows leaves Arr_OrderProduct Empty; the result is then an empty
  // text and the heading stands alone.
  if (!rows.IsRows()) return html;
  const RowArray& table = rows.Rows();
  auto cell = [&](const char* td_class, const char* name, int column, int size, int r) {
    return "    <td class=\"" + std::string(td_class) + "\">" +
           LineInput(name, table.At(column, r), size, " readonly") + "</td>\r\n";
  };
  // UBoundRow is the last index, not a count: three rows give 2, hence the inclusive test.
  for (int r = 0; r <= table.UBoundRow(); ++r) {
    // The array's columns are not in heading order: the price is column 3 and the quantity column
    // 2, so they are read as 1, 3, 2, 4, 6 to stand under name, price, quantity, amount and
    // remark.
    html += "  <tr>\r\n" + cell("Td_Small", "Product", 1, 30, r) + cell("Td_Small", "Price", 3, 6, r) +
            cell("Td_Small", "Number", 2, 4, r) + cell("Td_Small", "Total", 4, 4, r) +
            cell("Td_RightSmall", "Remark", 6, 40, r) + "  </tr>\r\n";
  }
  return html;
}
}  // namespace

// Builds the form from three lookup queries and needs no Purchase object. Html is assigned first
// with the page head and then only appended to, so the head must stay the first piece.
void InterFace::Purchase_Add() {
  const Variant stocks = db().Execute("Select [Id],[Name] From [Finance_Stock_Name]", "", StrType_Arr);
  const Variant providers = db().Execute("Select [Id],[Name] From [Provider_Main]", "", StrType_Arr);
  const Variant products = db().Execute("Select [Name] From [Product_Product]", "", StrType_Arr);
  Html = PurchaseAddPageHead(ProductNamesLine(JoinColumn(products, 0)));
  Html += TableStart(770);
  Html += "  <form action=\"?Action=SaveAdd\" method=\"post\" name=\"AddPurchase\" id=\"AddPurchase\">\r\n";
  Html += DocumentTitleRow("进 货 单");
  // A read-only input is still posted with the form, unlike a disabled one, so the number made
  // here comes back with SaveAdd.
  Html +=
      DocumentRow("编&nbsp;&nbsp;&nbsp;&nbsp;号:" + LineInput("Coding", Variant(NewDocumentNumber()), 30, " readonly"),
                  "录单日期:" + LineInput("Orderdate", Variant(""), 30));
  Html += DocumentRow("供货单位: " + RecordSelect("Provider", "请选择供应商", providers),
                      "收货仓库:" + RecordSelect("Stock", "请选择收货仓库", stocks));
  Html += DocumentWideRow("备&nbsp;&nbsp;&nbsp;&nbsp;注:" + LineInput("Remark", Variant(""), 110), false);
  // The heading table is closed at once because the form starts without product rows:
  // Product_Content is an empty div, and the hidden Product_Num below starts at 0 to match.
  Html += DocumentWideRow(ProductHeading("<a href=\"#\" onClick=\"AddProductTable();\"><img src=\"/Images/Add.gif\" "
                                         "border=0></a>产 品 名 称 ") +
                              "</table>\r\n<div id=\"Product_Content\"></div>",
                          true);
  // Being read-only, the total can be changed only by script, not typed.
  Html += DocumentWideRow("总金额:" + LineInput("OrderTotal", Variant(""), 30, " readonly") +
                              "&nbsp;&nbsp;&nbsp;付款方式:" +
                              CodeSelect("Mode", "请选择", {{PayMode_Cash, "现金"}, {PayMode_Cheque, "支票"}}),
                          false);
  Html += DocumentWideRow(
      "<input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\" 结 帐 \">"
      "<input type=\"hidden\" name=\"Product_Num\" id=\"Product_Num\" value=\"0\">",
      true);
  Html += "  </form>\r\n</table>\r\n";
  Html += AutocompletePopup();
}

void InterFace::Purchase_List() {
  fun().Header(Variant(std::string(kSystemTitle) + " -- " + kSection), Variant(kStyleSheet), Variant(""), Variant(true));
  fun().LoadScript(Variant(kCommonScript));
  Purchase& purchase = Owned(purchase_);
  purchase.FileNames(kPage);
  purchase.PurchaseList();
  Html = TableStart(770);
  // The 7 in this colspan, in NoRecordRow and in PagerRowAndEnd is the number of headings below;
  // adding a column means changing all of them.
  Html += "  <tr class=\"topbg\">\r\n    <td colspan=\"7\" align=\"center\">进 货 单 查 询</td>\r\n  </tr>\r\n";
  Html += Lines({"  <tr class=\"title\" align=\"center\">", "    <td width=\"120\">编&nbsp;&nbsp;&nbsp;号</td>",
                 "    <td width=\"100\">收货仓库</td>", "    <td width=\"100\">供货商</td>",
                 "    <td width=\"100\">金&nbsp;&nbsp;额</td>", "    <td width=\"100\">支付方式</td>",
                 "    <td width=\"100\">进货时间</td>", "    <td>备&nbsp;&nbsp;注</td>", "  </tr>"});
  const Variant& rows = purchase.Arr_PurchaseList;
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    for (int r = 0; r <= table.UBoundRow(); ++r) {
      Html += kListRow;
      Html += "    <td><a href=\"?Action=ShowPurchase&Id=" + HtmlEscape(table.At(0, r).Text()) + "\">" +
              HtmlEscape(table.At(1, r).Text()) + "</a></td>\r\n";
      // Columns 2 to 6 already stand in heading order: stock, provider, amount, pay mode, date.
      for (int column = 2; column <= 6; ++column) Html += "    <td>" + HtmlEscape(table.At(column, r).Text()) + "</td>\r\n";
      Html += "    <td>" + table.At(7, r).Text() + "</td>\r\n  </tr>\r\n";  // the remark as stored
    }
  } else {
    Html += NoRecordRow(7, "无进货单");
  }
  // Ends the table too, so no row can be added after it.
  Html += PagerRowAndEnd(fun(), 7, "Purchase.asp?J=1");
}

// The id is set before ShowPurchase, which builds its statements from it, and the page head is
// written only after the load, so a refused id stops the request before the head goes out.
void InterFace::Purchase_Show() {
  Purchase& purchase = Owned(purchase_);
  purchase.FileNames(kPage);
  purchase.Purchase_ID(fun().RequestID("Id"));
  purchase.ShowPurchase();
  fun().Header(Variant(std::string(kSystemTitle) + " -- " + kSection), Variant(kStyleSheet), Variant(""), Variant(true));
  const char* readonly = " readonly";
  Html = TableStart(770);
  Html += DocumentTitleRow("进 货 单");
  Html += DocumentRow("编&nbsp;&nbsp;&nbsp;&nbsp;号:" + LineInput("Coding", purchase.Purchase_Coding(), 30, readonly),
                      "录单日期:" + LineInput("Orderdate", purchase.Purchase_Date(), 30, readonly));
  Html += DocumentRow("供货单位:" + LineInput("Coding", purchase.Purchase_ProviderID(), 30, readonly),
                      "收货仓库:" + LineInput("Coding", purchase.Purchase_StockID(), 30, readonly));
  Html += DocumentWideRow(
      "备&nbsp;&nbsp;&nbsp;&nbsp;注:" + LineInput("Remark", purchase.Purchase_Remark(), 110, readonly, Shown::AsStored),
      false);
  // Joins the table from three parts: ProductHeading opens it, ProductRows fills it, and the
  // closing tag here ends it.
  Html += DocumentWideRow(ProductHeading("产 品 名 称") + ProductRows(purchase.Arr_OrderProduct) + "</table>", false);
  Html += DocumentWideRow(
      "总金额:" + LineInput("OrderTotal", purchase.Purchase_Total(), 30, readonly) +
          "&nbsp;&nbsp;&nbsp;付款方式:" + LineInput("Coding", purchase.Purchase_PayMode(), 20, readonly),
      false);
  Html += "</table>\r\n";
}

}  // namespace qv

// The transfer pages of InterFace: the same-price transfer form (its whole page in Html, with the
// stocks and the products in stock, and the date calendar), the list of transfers, and one transfer
// shown read-only with its product rows. Links and the form's action are relative to Prepare.Asp,
// which serves the three.
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "trade/add_page_head.h"
#include "trade/document_number.h"
#include "trade/prepare.h"
#include "trade/trade_page_parts.h"

namespace qv {

namespace {
constexpr const char* kSection = "调拨查询";
constexpr const char* kHostingPage = "Prepare.Asp";
constexpr const char* kReadOnly = " readonly";

// A label, then its control on a line of its own.
std::string Labelled(std::string_view label, const std::string& control) {
  return std::string(label) + "\r\n      " + control;
}

// The product rows of a transfer, each value in a read-only input, under their title row.
std::string ProductRowsTable(const Variant& rows) {
  std::string html = "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"border_Small\">\r\n";
  html += "      <tr>\r\n        <td width=\"200\" class=\"Td_TopSmall\">产 品 名 称</td>\r\n"
          "        <td width=\"100\" class=\"Td_TopSmall\">数&nbsp;&nbsp;量</td>\r\n"
          "        <td class=\"Td_ToprightSmall\">备&nbsp;&nbsp;注</td>\r\n      </tr>\r\n";
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    for (int r = 0; r <= table.UBoundRow(); ++r) {
      html += "      <tr>\r\n        <td width=\"200\" class=\"Td_Small\">" +
              LineInput("Product", table.At(1, r), 30, kReadOnly) +
              "</td>\r\n        <td width=\"100\" class=\"Td_Small\">" +
              LineInput("Number", table.At(2, r), 6, kReadOnly) + "</td>\r\n        <td class=\"Td_RightSmall\">" +
              LineInput("Remark", table.At(4, r), 80, kReadOnly) + "</td>\r\n      </tr>\r\n";
    }
  }
  return html + "    </table>";
}
}  // namespace

void InterFace::Prepare_Add() {
  const Variant stocks = db().Execute("Select [Id],[Name] From [Finance_Stock_Name]", "", StrType_Arr);
  const Variant products = db().Execute("Select [ProductName] From [Stock_Product] Where [Number] > 0", "", StrType_Arr);

  std::string html = TransferAddPageHead(ProductNamesLine(JoinColumn(products, 0)));
  html += TableStart(770);
  html += "  <form action=\"?Action=SaveAdd\" method=\"post\" name=\"Prepare\" id=\"Prepare\">\r\n";
  html += DocumentTitleRow("同 价 调 拨");
  html += DocumentRow(
      Labelled("编&nbsp;&nbsp;&nbsp;&nbsp;号:", LineInput("Coding", Variant(NewDocumentNumber()), 50, kReadOnly)),
      Labelled("录单日期:",
               LineInput("Orderdate", Variant(""), 45, " readonly onclick=\"getDateString(this,oCalendarChs)\"")));
  // Both selects offer every stock, so the same stock can be chosen twice.
  html += DocumentRow("出货仓库:" + RecordSelect("OutStock", "请选择出货仓库", stocks),
                      "收货仓库:" + RecordSelect("InStock", "请选择收货仓库", stocks));
  html += DocumentWideRow("备&nbsp;&nbsp;&nbsp;&nbsp;注:" + LineInput("Remark", Variant(""), 110), false);
  html += DocumentWideRow(
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"border_Small\">\r\n"
      "      <tr>\r\n        <td width=\"200\" class=\"Td_TopSmall\"><a href=\"#\" onClick=\"AddPrepare();\">"
      "<img src=\"/Images/Add.gif\" border=\"0\"></a>产 品 名 称</td>\r\n"
      "        <td width=\"100\" class=\"Td_TopSmall\">数&nbsp;&nbsp;量</td>\r\n"
      "        <td class=\"Td_ToprightSmall\">备&nbsp;&nbsp;注</td>\r\n      </tr>\r\n"
      "    </table><div id=\"Product_Content\"></div>",
      true);
  html += DocumentWideRow(
      "<input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\" 调 拨 \">"
      "<input name=\"Product_Num\" type=\"hidden\" id=\"Product_Num\" value=\"0\">",
      true);
  html += "  </form>\r\n</table>\r\n";
  Html = html + AutocompletePopup() + "</body>\r\n</html>\r\n";
}

void InterFace::Prepare_List() {
  WriteRecordPageHead(fun(), kSection);
  Prepare& prepare = Owned(prepare_);
  prepare.FileNames(kHostingPage);
  prepare.Prepare_List();

  std::string html = TableStart(770);
  html += "  <tr class=\"topbg\">\r\n    <td colspan=\"5\" align=\"center\">调拨查询</td>\r\n  </tr>\r\n";
  html += "  <tr class=\"title\" align=\"center\">\r\n"
          "    <td width=\"130\" height=\"23\">编&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;号</td>\r\n"
          "    <td width=\"150\">出 货 仓 库</td>\r\n"
          "    <td width=\"150\">入 货 仓 库</td>\r\n"
          "    <td width=\"100\">调度日期</td>\r\n"
          "    <td>备&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;注</td>\r\n  </tr>\r\n";
  const Variant& rows = prepare.Arr_PrepareList;
  if (rows.IsRows()) {
    const RowArray& table = rows.Rows();
    for (int r = 0; r <= table.UBoundRow(); ++r) {
      // The show link stands inside each cell, where a browser keeps it, so that the whole row opens
      // the transfer.
      const std::string link = "<a href=\"?Action=ShowPrepare&ID=" + HtmlEscape(table.At(0, r).Text()) + "\">";
      html += kListRow;
      for (int column = 1; column <= 5; ++column) {
        const std::string& value = table.At(column, r).Text();
        // The remark as stored (HTML-encoded); the other values as text.
        const std::string shown = column == 5 ? value : HtmlEscape(value);
        html += std::string(column == 1 ? "    <td height=\"23\">" : "    <td>") + link + shown + "</a></td>\r\n";
      }
      html += "  </tr>\r\n";
    }
  } else {
    html += NoRecordRow(5, "无调拨信息");
  }
  Html = html + PagerRowAndEnd(fun(), 5, "?J=1");
}

void InterFace::Prepare_Show() {
  Prepare& prepare = Owned(prepare_);
  prepare.FileNames(kHostingPage);
  prepare.Prepare_ID(fun().RequestID("Id"));
  prepare.ShowPrepare();
  WriteRecordPageHead(fun(), kSection);

  std::string html = TableStart(770);
  html += DocumentTitleRow("调 拨 单", "    <tr colspan=\"2\" class=\"topbg\">");
  html += DocumentRow(
      Labelled("编&nbsp;&nbsp;&nbsp;&nbsp;号:", LineInput("Coding", prepare.Prepare_Coding(), 30, kReadOnly)),
      Labelled("录单日期:", LineInput("Orderdate", prepare.Prepare_Date(), 30, kReadOnly)));
  // The two stock inputs carry the number's name, as the form always had them.
  html += DocumentRow(Labelled("出货仓库:", LineInput("Coding", prepare.Prepare_OutStockID(), 30, kReadOnly)),
                      Labelled("入货仓库:", LineInput("Coding", prepare.Prepare_InStockID(), 30, kReadOnly)));
  html += DocumentWideRow(Labelled("备&nbsp;&nbsp;&nbsp;&nbsp;注:",
                                   LineInput("Remark", prepare.Prepare_Remark(), 110, kReadOnly, Shown::AsStored)),
                          false);
  html += DocumentWideRow(ProductRowsTable(prepare.Arr_PrepareProduct), true);
  Html = html + "</table>\r\n";
}

}  // namespace qv

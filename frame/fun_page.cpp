// Fun: the page head, script tags, the system notice, and the pager of the list pages.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "frame/fun.h"
#include "frame/global.h"
#include "frame/markup.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

// Writes the frame of a page and builds its pager. Header and LoadScript write straight to the
// response, so their call order is the order in the page; ShowErr uses both when it has to supply
// the head itself. PageCode instead returns its markup for the caller to place. GetCurrentPage
// reads the page number that PageCode's links carry, and GetTotalPage shares its page count with
// PageCode, so the two agree on the last page.
void Fun::Header(const Variant& Title, const Variant& CssPath, const Variant& Body, const Variant& Cache) {
  std::string head;
  auto line = [&](std::string_view text) { head.append(text).append("\r\n"); };
  line("<html>");
  line("<head>");
  line("<title>" + Title.Text() + "</title>");
  line(R"(<meta name="robots" content="noindex, nofollow" />)");
  line(R"(<meta http-equiv="content-Language" content="zh-cn" />)");
  line(R"(<meta http-equiv="content-type" content="text/html; charset=gb2312" />)");
  line(R"(<meta name="Version" content="1.0"/>)");
  line(R"(<meta name="Generator" content="Quelvintorad System Management System"/>)");
  line(R"(<meta name="Copyright" content="Quelvintorad"/>)");
  if (Cache.CBool()) {
    line(R"(<meta http-equiv="pragma" content="no-cache"/>)");
    line(R"(<meta http-equiv="cache-control" content="no-cache"/>)");
    line(R"(<meta http-equiv="expires" content="0"/>)");
  }
  const std::string css = CssPath.Text();
  if (!css.empty()) line(R"(<link type="text/css" rel="stylesheet" href=")" + css + R"(" />)");
  line("</head><Body " + Body.Text() + ">");
  CurrentResponse().Write(head);
}

void Fun::LoadScript(const Variant& FilePath) {
  CurrentResponse().Write(R"(<script language="javascript" src=")" + FilePath.Text() + "\"></script>\r\n");
}

void Fun::Footer() {}

void Fun::ShowErr(const Variant& Title, const Variant& Content, const Variant& Remark,
                  const Variant& IsHead) {
  const bool head = IsHead.CBool();
  if (head) {
    // The head must be written before the notice table, which is collected separately and written
    // afterwards. A caller that has already sent its own head passes a false IsHead.
    Header(std::string(kSystemTitle) + " -- 系统提示", kStyleSheet, "", true);
    LoadScript(kCommonScript);
  }
  std::string notice;
  auto line = [&](std::string_view text) { notice.append(text).append("\r\n"); };
  auto row = [&](std::string_view label_cell, const Variant& value) {
    line("  <tr class=\"tdbg\"> ");
    line(label_cell);
    line("    <td>&nbsp;&nbsp;" + value.Text() + "</td>");
    line("  </tr>");
  };
  line("<br><br><br><br>" + std::string(kWideTable));
  line(R"(  <tr colspan=2 class="topbg"> )");
  line(R"(    <td colspan="2" align="center">系 统 提 示</td>)");
  line("  </tr>");
  row(R"(    <td width="150" height="23" align="center">标题:</td>)", Title);
  row(R"(    <td height="23" align="center">内容:</td>)", Content);
  row(R"(    <td height="23" align="center">备注:</td>)", Remark);
  line("</table>");
  CurrentResponse().Write(notice);
  if (head) Footer();
}

Variant Fun::GetCurrentPage() {
  Variant value = CurrentRequest().QueryString("page");
  if (!IsNumeric(value)) return Variant(1);  // also the empty text and an absent key
  // Only a whole number within 32 bits names a page; a fraction or a longer number, however many
  // digits it has, asks for a page beyond the last (an empty page), never an error.
  const std::optional<int32_t> page = WholeNumber32(value.Text());
  // The largest 32-bit number stands for a page past the end; PageCode copes with it by listing no
  // page numbers.
  if (!page) return Variant(std::numeric_limits<int32_t>::max());
  // Zero and negative numbers become page 1.
  return Variant(std::max(*page, 1));
}

namespace {
// Rounds halves away from zero, so 2.5 counts as 3.
int64_t WholeNumber(const Variant& v) { return static_cast<int64_t>(std::llround(v.CDbl())); }

int64_t TotalPages(int64_t total, int64_t page_size) {
  // Integer division by zero is undefined in C++, so it is raised as a platform error first.
  if (page_size == 0) throw PlatformError(ErrorCode::DivisionByZero, "division by zero");
  // A remainder adds one page: 41 rows at 20 a page give 2 + 1 = 3.
  return total / page_size + (total % page_size != 0 ? 1 : 0);
}
}  // namespace

Variant Fun::GetTotalPage(const Variant& TotalNum, const Variant& PageSiz) {
  return Variant(double(TotalPages(WholeNumber(TotalNum), WholeNumber(PageSiz))));
}

Variant Fun::PageCode(const Variant& FileName, const Variant& TotalNumber, const Variant& PageSizer,
                      const Variant& CurrentPage) {
  const std::string base = FileName.Text();
  const int64_t total = WholeNumber(TotalNumber);
  const int64_t size = WholeNumber(PageSizer);
  const int64_t current = WholeNumber(CurrentPage);
  int64_t pages = TotalPages(total, size);
  // An empty list still shows as one page, so the head reads 1/1 and no link leads to page 0.
  if (pages == 0) pages = 1;
  // Pages are shown in blocks of eight: page 11 gives 10 / 8 * 8 + 1 = 9, so the block runs from 9
  // to 16 or to the last page. The 64-bit type matters, since for the largest 32-bit page number
  // start + 7 no longer fits in 32 bits.
  const int64_t start = current < 1 ? 1 : (current - 1) / 8 * 8 + 1;
  const int64_t end = std::min(start + 7, pages);
  auto n = [](int64_t v) { return std::to_string(v); };
  // The page number is appended with "&", so FileName must already hold a query string. The anchor
  // is left open, and each use closes it after its label.
  auto link = [&](int64_t page) { return "<a href='" + base + "&page=" + n(page) + "'>"; };

  std::string html = "页次：" + n(current) + "/" + n(pages) + "&nbsp;&nbsp;每页" + n(size) +
                     " | 共有" + n(total) + "&nbsp;&nbsp;页码：";
  if (current == 1) {
    html += "<font color='#999999'>首页&nbsp;上一页&nbsp;</font>";
  } else if (current > 1) {
    // The first-page link carries no page key; GetCurrentPage reads an absent key as page 1.
    html += "<a href='" + base + "'><font color='#000000'>首页</font></a>&nbsp;" + link(current - 1) +
            "<font color='#000000'>上一页</font></a>&nbsp;";
  }
  if (current > 8) {
    // Leads to the last page of the previous block: from page 11, where start is 9, to page 8.
    html += link(start - 1) + "<font face=webdings title=上8页 color='#000000'>7</font></a>&nbsp;";
  } else {
    html += "<font face=webdings color='#999999'>7&nbsp;</font>";
  }
  for (int64_t i = start; i <= end; ++i) {
    if (i != current) {
      html += "<strong>" + link(i) + "<font color='#000000'>" + n(i) + "</font></a></strong>&nbsp;";
    } else {
      html += "<strong><font color=red>" + n(i) + "</font></strong>&nbsp;";
    }
  }
  if (end < pages) {
    html += link(end + 1) + "<font face=webdings title=下8页 color='#000000'>8</font></a>";
  } else {
    html += "<font face=webdings color='#999999'>8</font>";
  }
  // A current page beyond the last matches neither branch, so neither the next nor the last page
  // is offered, in grey or as a link.
  if (current == pages) {
    html += "<font color='#999999'>&nbsp;下一页&nbsp;尾页&nbsp;</font>";
  } else if (current < pages) {
    html += "&nbsp;" + link(current + 1) + "<font color='#000000'>下一页</font></a>&nbsp;" + link(pages) +
            "<font color='#000000'>尾页</font></a>";
  }
  return Variant(html);
}

}  // namespace qv

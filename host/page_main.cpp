// The main page ("/" and "Default.asp"): the system's head and links to the areas that exist.
#include <string>

#include "frame/fun.h"
#include "host/pages.h"
#include "platform/com.h"

namespace qv::host {
namespace {

// Builds the main page from a fixed table of links. MainPage has Fun produce the head and the
// script, then turns each entry into one row, in table order, and writes the collected HTML in a
// single call. The request is not read, so whoever opens the page gets the same links, and access
// is decided only when a linked page is itself requested.
struct AreaLink {
  // Placed in the href without escaping, so an entry must hold no double quote and must already be
  // a valid link.
  const char* page;
  const char* label;
};

// Case and leading folders do not matter to FindPage: "/Modules/SysInfo/User.asp" reaches the page
// registered as "User.asp".
constexpr AreaLink kAreas[] = {
    {"SysInfo.asp", "系统信息"},
    {"Client.asp", "客户管理"},
    {"Client.asp?Action=Add", "添加客户"},
    {"Seller.asp", "销售员管理"},
    {"Seller.asp?Action=Add", "添加销售员"},
    {"MaintenanceMan.asp", "维修员管理"},
    {"MaintenanceMan.asp?Action=Add", "添加维修员"},
    {"Provider.asp", "供应商管理"},
    {"Provider.asp?Action=Add", "添加供应商"},
    {"MaintainCode.asp", "维修代码管理"},
    {"MaintainCode.asp?Action=Add", "添加维修代码"},
    {"FailCode.asp", "故障代码管理"},
    {"FailCode.asp?Action=Add", "添加故障代码"},
    {"ProductSort.asp", "产品分类管理"},
    {"ProductSort.asp?Action=Add", "添加产品分类"},
    {"Product.asp", "产品管理"},
    {"Product.asp?Action=Add", "添加产品"},
    {"StockInfo.Asp", "仓库管理"},
    {"StockInfo.Asp?Action=Add", "添加仓库"},
    {"Purchase.Asp", "进货单查询"},
    {"Purchase.Asp?Action=Add", "添加进货单"},
    {"ProductStock.asp", "产品库存"},
    {"Vendition.Asp", "销售单查询"},
    {"Vendition.Asp?Action=Add", "添加销售单"},
    {"Prepare.Asp", "调拨查询"},
    {"Prepare.Asp?Action=Add", "同价调拨"},
    {"JobOrder.asp", "工单管理"},
    {"JobOrder.asp?Action=Add", "添加工单"},
    {"Statistics.asp", "统计结果"},
    {"/Modules/SysInfo/User.asp", "用户管理"},
    {"ChangeUserPassword.asp", "修改密码"},
    {"Login.asp?Action=Logout", "退出登录"},
};

}  // namespace

void MainPage(Request&, Response& response) {
  auto fun = CreateObjectAs<Fun>("Quelvintorad.Fun");
  fun->Header(Variant(kSystemTitle), Variant(kStyleSheet), Variant(""), Variant(true));
  fun->LoadScript(Variant(kCommonScript));
  std::string html =
      "<br><br><table cellpadding=\"2\" cellspacing=\"1\" border=\"0\" width=\"770\" class=\"border\" "
      "align=\"center\">\r\n";
  html += std::string("  <tr class=\"topbg\">\r\n    <td align=\"center\">") + kSystemTitle +
          "</td>\r\n  </tr>\r\n";
  for (const AreaLink& area : kAreas) {
    html += std::string("  <tr class=\"tdbg\">\r\n    <td align=\"center\"><a href=\"") + area.page +
            "\">" + area.label + "</a></td>\r\n  </tr>\r\n";
  }
  html += "</table>\r\n";
  response.Write(html);
}

}  // namespace qv::host

// The main page ("/" and "Default.asp"): the system's head and links to the areas that exist.
#include <string>
#include <vector>

#include "frame/fun.h"
#include "host/pages/pages.h"
#include "platform/com.h"

namespace qv::host {
namespace {

struct AreaLink {
  const char* page;
  const char* label;
};

// The areas, grouped as the staff's work falls: each group is one row of links.
struct AreaGroup {
  const char* name;
  std::vector<AreaLink> links;
};

const std::vector<AreaGroup>& Groups() {
  static const std::vector<AreaGroup> groups = {
      {"工单服务",
       {{"JobOrder.asp", "工单管理"}, {"JobOrder.asp?Action=Add", "添加工单"}, {"Statistics.asp", "统计结果"}}},
      {"客户与人员",
       {{"Client.asp", "客户管理"}, {"Client.asp?Action=Add", "添加客户"}, {"Seller.asp", "销售员管理"},
        {"Seller.asp?Action=Add", "添加销售员"}, {"MaintenanceMan.asp", "维修员管理"},
        {"MaintenanceMan.asp?Action=Add", "添加维修员"}, {"Provider.asp", "供应商管理"},
        {"Provider.asp?Action=Add", "添加供应商"}}},
      {"产品目录",
       {{"ProductSort.asp", "产品分类管理"}, {"ProductSort.asp?Action=Add", "添加产品分类"}, {"Product.asp", "产品管理"},
        {"Product.asp?Action=Add", "添加产品"}, {"FailCode.asp", "故障代码管理"},
        {"FailCode.asp?Action=Add", "添加故障代码"}, {"MaintainCode.asp", "维修代码管理"},
        {"MaintainCode.asp?Action=Add", "添加维修代码"}}},
      {"库存与销售",
       {{"ProductStock.asp", "产品库存"}, {"StockInfo.Asp", "仓库管理"}, {"StockInfo.Asp?Action=Add", "添加仓库"},
        {"Purchase.Asp", "进货单查询"}, {"Purchase.Asp?Action=Add", "添加进货单"}, {"Vendition.Asp", "销售单查询"},
        {"Vendition.Asp?Action=Add", "添加销售单"}, {"Prepare.Asp", "调拨查询"}, {"Prepare.Asp?Action=Add", "同价调拨"}}},
      {"系统",
       {{"/Modules/SysInfo/User.asp", "用户管理"}, {"ChangeUserPassword.asp", "修改密码"}, {"SysInfo.asp", "系统信息"},
        {"Login.asp?Action=Logout", "退出登录"}}},
  };
  return groups;
}

}  // namespace

void MainPage(Request&, Response& response) {
  auto fun = CreateObjectAs<Fun>("Quelvintorad.Fun");
  fun->Header(Variant(kSystemTitle), Variant(kStyleSheet), Variant(""), Variant(true));
  fun->LoadScript(Variant(kCommonScript));
  std::string html =
      "<br><br><table cellpadding=\"2\" cellspacing=\"1\" border=\"0\" width=\"770\" class=\"border\" "
      "align=\"center\">\r\n";
  html += std::string("  <tr class=\"topbg\">\r\n    <td colspan=\"2\" align=\"center\">") + kSystemTitle +
          "</td>\r\n  </tr>\r\n";
  for (const AreaGroup& group : Groups()) {
    html += std::string("  <tr class=\"tdbg\">\r\n    <td width=\"110\" align=\"right\"><b>") + group.name +
            "</b></td>\r\n    <td>";
    for (size_t i = 0; i < group.links.size(); ++i) {
      if (i > 0) html += "&nbsp;|&nbsp;";
      html += std::string("<a href=\"") + group.links[i].page + "\">" + group.links[i].label + "</a>";
    }
    html += "</td>\r\n  </tr>\r\n";
  }
  html += "</table>\r\n";
  response.Write(html);
}

}  // namespace qv::host

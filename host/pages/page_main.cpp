// The main page ("/" and "Default.asp"): the shell of the day's work. A menu of every area, grouped
// as the staff's work falls, stands beside a frame in which the pages open, so that after a save the
// menu is still there; signing out leaves the frame. Administrators also see the accounts and the
// server's facts; nobody sees an entry the gate would refuse them.
#include <string>
#include <vector>

#include "frame/fun.h"
#include "frame/login.h"
#include "host/pages/pages.h"
#include "host/sign_in_gate.h"
#include "platform/com.h"

namespace qv::host {
namespace {

// The frame's name, which the menu links target, and the page it opens first.
constexpr const char* kPageFrame = "Page";
constexpr const char* kFirstPage = "JobOrder.asp";

struct AreaLink {
  const char* page;
  const char* label;
  bool administrators_only = false;
};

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
       {{"/Modules/SysInfo/User.asp", "用户管理", true}, {"/Modules/SysInfo/User.asp?Action=Add", "添加用户", true},
        {"SysInfo.asp", "系统信息", true}}},
  };
  return groups;
}

std::string MenuLink(const char* page, const char* label, const char* target) {
  return std::string("<a href=\"") + page + "\" target=\"" + target + "\">" + label + "</a>";
}

// The head bar: the system's name, the password change and the sign-out, which leaves the frame.
std::string TopBar() {
  return std::string("<div class=\"shell_top\">") + kSystemTitle + "<span class=\"shell_account\">" +
         MenuLink("ChangeUserPassword.asp", "修改密码", kPageFrame) + " | " +
         MenuLink("Login.asp?Action=Logout", "退出登录", "_top") + "</span></div>\r\n";
}

// The groups with the entries the user may open; a group with none of them is left out.
std::string Menu(bool administrator) {
  std::string html = "<div class=\"shell_menu\">\r\n";
  for (const AreaGroup& group : Groups()) {
    std::string links;
    for (const AreaLink& link : group.links) {
      if (!link.administrators_only || administrator) links += MenuLink(link.page, link.label, kPageFrame) + "\r\n";
    }
    if (!links.empty()) html += std::string("<div class=\"shell_group\">") + group.name + "</div>\r\n" + links;
  }
  return html + "</div>\r\n";
}

}  // namespace

void MainPage(Request&, Response& response) {
  auto fun = CreateObjectAs<Fun>("Quelvintorad.Fun");
  fun->Header(Variant(kSystemTitle), Variant(kStyleSheet), Variant("class=\"shell\""), Variant(true));
  fun->LoadScript(Variant(kCommonScript));
  fun->LoadScript(Variant("/Script/Shell.Js"));
  const bool administrator = IsAdministrator(CreateObjectAs<Login>("Quelvintorad.Login")->Purview);
  std::string html = TopBar();
  html += Menu(administrator);
  html += std::string("<iframe class=\"shell_page\" name=\"") + kPageFrame + "\" id=\"" + kPageFrame + "\" src=\"" +
          kFirstPage + "\"></iframe>\r\n";
  response.Write(html);
}

}  // namespace qv::host

// SysInfo.asp: the system notice that all is well, then a table of the server's facts.
#include <string>

#include "frame/fun.h"
#include "host/pages/pages.h"
#include "platform/com.h"
#include "platform/text.h"

namespace qv::host {
namespace {

// One row of the table: the key is what GetSysinfo is asked for, the label is the fixed text shown
// beside its answer.
struct Fact {
  const char* key;  // of Fun::GetSysinfo
  const char* label;
};

// Rows appear in this order. A new fact needs only an entry here, with a key that GetSysinfo
// answers.
constexpr Fact kFacts[] = {
    {"CPU", "处理器"},
    {"CPUNum", "处理器数量"},
    {"SysName", "操作系统"},
    {"ServerName", "服务器名称"},
    {"ServerIp", "服务器地址"},
    {"ServerTime", "服务器时间"},
    {"IISVer", "服务器软件"},
    {"TimeOut", "脚本超时"},
    {"Path", "站点路径"},
    {"UseSize", "站点占用空间"},
    {"AvailableSize", "磁盘可用空间"},
};

}  // namespace

void SysInfoPage(Request&, Response& response) {
  auto fun = CreateObjectAs<Fun>("Quelvintorad.Fun");
  fun->ShowErr(Variant("系统信息"), Variant("系统运行正常"), Variant(""), Variant(true));
  std::string html =
      "<br><table cellpadding=\"2\" cellspacing=\"1\" border=\"0\" width=\"770\" class=\"border\" "
      "align=\"center\">\r\n"
      "  <tr class=\"topbg\">\r\n    <td colspan=\"2\" align=\"center\">服 务 器 信 息</td>\r\n  </tr>\r\n";
  for (const Fact& fact : kFacts) {
    // The label is a literal from kFacts and goes in as it stands; the value is known only at run
    // time, so it is escaped lest a character such as & or < be read as HTML.
    html += std::string("  <tr class=\"tdbg\">\r\n    <td width=\"150\" height=\"23\" align=\"center\">") +
            fact.label + ":</td>\r\n    <td>&nbsp;&nbsp;" +
            HtmlEscape(fun->GetSysinfo(Variant(fact.key)).Text()) + "</td>\r\n  </tr>\r\n";
  }
  html += "</table>\r\n";
  // Written once, after the last fact is read: an exception from GetSysinfo midway leaves no
  // half-built table in the response.
  response.Write(html);
}

}  // namespace qv::host

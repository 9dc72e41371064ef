// The main page ("/" and "Default.asp"): the system's head and links to the areas that exist.
#include <string>

#include "frame/fun.h"
#include "host/pages.h"
#include "platform/com.h"

namespace qv::host {
namespace {

struct AreaLink {
  const char* page;
  const char* label;
};

constexpr AreaLink kAreas[] = {
    {"SysInfo.asp", "系统信息"},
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

// The host's own short answers as minimal GB2312 pages.
#include "host/status_pages.h"

#include <string>

#include "frame/fun.h"
#include "platform/text.h"

namespace qv::host {

void SendStatusPage(httplib::Response& out, int status, std::string_view text) {
  std::string page = "<html>\r\n<head>\r\n";
  page += "<meta http-equiv=\"content-type\" content=\"text/html; charset=gb2312\" />\r\n";
  page += std::string("<title>") + kSystemTitle + "</title>\r\n</head>\r\n<body>\r\n";
  // The text is plain, not markup: "<" in it is shown as a character.
  page += "<p>" + HtmlEscape(text) + "</p>\r\n</body>\r\n</html>\r\n";
  out.status = status;
  out.set_header("Cache-Control", "no-store");
  // The page is put together in UTF-8 and converted once as a whole, so its bytes agree with the
  // charset that both the meta line and the header announce.
  out.set_content(Utf8ToCp936(page), "text/html; charset=gb2312");
}

}  // namespace qv::host

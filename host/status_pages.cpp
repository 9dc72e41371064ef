// The host's own short answers as minimal GB2312 pages.
#include "host/status_pages.h"

#include <string>

#include "frame/fun.h"
#include "platform/text.h"

namespace qv::host {

namespace {

// Builds a small HTML page around the escaped text in UTF-8 and converts it as a whole at the end,
// so that its bytes match the charset it declares. The page then goes either into an httplib
// response or into a complete answer returned as one string.
std::string StatusPage(std::string_view text) {
  std::string page = "<html>\r\n<head>\r\n";
  page += "<meta http-equiv=\"content-type\" content=\"text/html; charset=gb2312\" />\r\n";
  page += std::string("<title>") + kSystemTitle + "</title>\r\n</head>\r\n<body>\r\n";
  page += "<p>" + HtmlEscape(text) + "</p>\r\n</body>\r\n</html>\r\n";
  return Utf8ToCp936(page);
}

}  // namespace

void SendStatusPage(httplib::Response& out, int status, std::string_view text) {
  out.status = status;
  out.set_header("Cache-Control", "no-store");
  out.set_content(StatusPage(text), "text/html; charset=gb2312");
}

// The page is built first because Content-Length counts its bytes after conversion, when a Chinese
// character takes two instead of three.
std::string ClosingStatusAnswer(int status, std::string_view reason, std::string_view text) {
  const std::string page = StatusPage(text);
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
         "\r\nContent-Type: text/html; charset=gb2312\r\nCache-Control: no-store\r\n"
         "X-Content-Type-Options: nosniff\r\nContent-Length: " +
         std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
}

}  // namespace qv::host

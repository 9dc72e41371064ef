// Fun: what the request tells about the client: whether a form came from this site, the client's
// operating system and address, and whether a class can be created.
#include "frame/fun.h"
#include "frame/global.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv {

// Reads the server variables of the current request to judge the client, and tries out whether a
// class can be created. ChkPost depends on the exact text that OS makes, so a change to the
// replacements there also changes which posts it accepts.
Variant Fun::ChkPost() {
  const std::string referer = CurrentRequest().ServerVariables("HTTP_REFERER").Text();
  const std::string server = CurrentRequest().ServerVariables("SERVER_NAME").Text();
  if (referer.empty() && OS().Text() == "Windows 2003") return Variant(true);
  return Variant(Utf16Mid(referer, 8, Utf16Length(server)) == server);
}

Variant Fun::OS() {
  const std::string agent = CurrentRequest().ServerVariables("HTTP_USER_AGENT").Text();
  if (agent.find(';') == std::string::npos) return Variant("未知");
  const std::vector<std::string> pieces = Split(agent, ";");
  if (pieces.size() < 3) return Variant("未知");
  // The third piece holds the system: "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)" gives "
  // Windows NT 5.1)" and in the end "Windows XP". Versions without a replacement keep their own
  // text.
  std::string system = pieces[2];
  system = ReplaceAll(system, ")", "");
  system = ReplaceAll(system, "NT 5.2", "2003");
  system = ReplaceAll(system, "NT 5.1", "XP");
  system = ReplaceAll(system, "NT 5.0", "2000");
  system = ReplaceAll(system, "9x", "Me");
  return Variant(Trim(system));
}

Variant Fun::GetClientIP() {
  const Request& request = CurrentRequest();
  std::string address = request.ServerVariables("HTTP_X_FORWARDED_FOR").Text();
  if (address.empty()) address = request.ServerVariables("Remote_Addr").Text();
  // 15 characters hold the longest dotted IPv4 address.
  return Variant(Utf16Left(address, 15));
}

Variant Fun::IsObjInstalled(const Variant& strClassString) {
  try {
    ObjectRef object = CurrentServer().CreateObject(strClassString.Text());
    return Variant(object != nullptr);
  } catch (const PlatformError& error) {
    // Only a failed creation means "not installed"; other errors go on to the caller.
    if (error.code() != ErrorCode::CannotCreateObject) throw;
    return Variant(false);
  }
}

}  // namespace qv

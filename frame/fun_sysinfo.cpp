// Fun: the server facts of the information page, through the shell and file-system objects, and byte
// counts written with their unit.
#include <cmath>

#include "frame/fun.h"
#include "frame/global.h"
#include "platform/errors.h"
#include "platform/shell_stand_ins.h"

namespace qv {

namespace {
// Looks up one server fact by its key, drawing on the system environment, the server variables of
// the request and the file system. CreateAs turns both a null object and one of another type into
// the same creation error, so its callers hold a usable pointer. Byte counts go through cSize,
// which picks the unit.
template <class T>
std::shared_ptr<T> CreateAs(Server& server, std::string_view prog_id) {
  auto object = std::dynamic_pointer_cast<T>(server.CreateObject(prog_id));
  if (!object) throw PlatformError(ErrorCode::CannotCreateObject, "cannot create object");
  return object;
}
}  // namespace

Variant Fun::GetSysinfo(const Variant& Str) {
  Server& server = CurrentServer();
  const Request& request = CurrentRequest();
  // Both objects are created before the key is looked at, so if either cannot be created, every
  // key fails, even those answered from server variables alone.
  auto shell = CreateAs<ShellObject>(server, "WScript.Shell");
  auto files = CreateAs<FileSystemObject>(server, "Scripting.FileSystemObject");
  auto environment = shell->Environment("SYSTEM");
  const std::string key = Str.Text();

  if (key == "CPU") return Variant(environment->Item("PROCESSOR_IDENTIFIER"));
  if (key == "CPUNum") {
    std::string count = environment->Item("NUMBER_OF_PROCESSORS");
    // The environment entry comes first; the server variable answers only when that is empty.
    if (count.empty()) return request.ServerVariables("NUMBER_OF_PROCESSORS");
    return Variant(count);
  }
  if (key == "SysName") {
    std::string name = environment->Item("OS");
    if (request.ServerVariables("OS").IsBlank()) name += "(可能是 Windows Server 2003)";
    return Variant(name);
  }
  if (key == "ServerName") return request.ServerVariables("SERVER_NAME");
  if (key == "ServerIp") {
    return Variant(request.ServerVariables("LOCAL_ADDR").Text() + ":" +
                   request.ServerVariables("SERVER_PORT").Text());
  }
  if (key == "ServerTime") return Variant(Now());
  if (key == "IISVer") return request.ServerVariables("SERVER_SOFTWARE");
  if (key == "TimeOut") return Variant(std::to_string(server.ScriptTimeout) + " 秒");
  if (key == "ScriptVer") return {};
  // Mapped only here, because the keys answered above do not need the root folder.
  const std::string root = server.MapPath("/");
  if (key == "Path") return Variant(root);
  if (key == "UseSize") return cSize(Variant(files->GetFolder(root)->Size()));
  if (key == "AvailableSize") {
    auto folder = files->GetFolder(root);
    // The free space is that of the drive holding the site's root folder.
    return cSize(Variant(files->GetDrive(folder->Drive())->AvailableSpace()));
  }
  return Variant("未知数据");
}

Variant Fun::cSize(const Variant& tSize) {
  const double size = tSize.CDbl();
  struct Unit { double bytes; const char* name; };
  // Units run from largest to smallest and the first that fits wins; the other order would give
  // everything from 1024 bytes up in KB.
  for (const Unit unit : {Unit{1073741824.0, " GB"}, Unit{1048576.0, " MB"}, Unit{1024.0, " KB"}}) {
    if (size >= unit.bytes) {
      // Cuts to thousandths instead of rounding: 1048575 bytes give 1023.999 KB, not 1024.
      return Variant(FormatNumber(std::floor(size / unit.bytes * 1000) / 1000) + unit.name);
    }
  }
  return Variant(FormatNumber(size) + "B");
}

}  // namespace qv

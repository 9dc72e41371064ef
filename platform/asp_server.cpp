// Server: creation by ProgID and the mapping of virtual paths to paths below the web root.
#include "platform/asp.h"

#include "platform/errors.h"

namespace qv {

ObjectRef Server::CreateObject(std::string_view prog_id) const {
  return ClassFactory::Instance().Create(prog_id);
}

// "." and empty segments are dropped and ".." goes up one segment; going above the root is refused.
std::string Server::MapPath(std::string_view virtual_path) const {
  std::vector<std::string_view> segments;
  while (!virtual_path.empty()) {
    size_t slash = virtual_path.find('/');
    std::string_view segment = virtual_path.substr(0, slash);
    virtual_path = slash == std::string_view::npos ? std::string_view()
                                                   : virtual_path.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment != "..") {
      segments.push_back(segment);
    } else if (segments.empty()) {
      throw PlatformError(ErrorCode::InvalidProcedureCall, "path leaves the web root");
    } else {
      segments.pop_back();
    }
  }
  std::string path = web_root_;
  if (segments.empty()) return path;
  if (!path.empty() && path.back() == '/') path.pop_back();
  for (std::string_view segment : segments) path.append("/").append(segment);
  return path;
}

}  // namespace qv

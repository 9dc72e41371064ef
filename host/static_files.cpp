// Static files under /Css, /Script and /Images of the web root, and the site's icon.
#include "host/static_files.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace qv::host {
namespace fs = std::filesystem;
namespace {

// Browsers ask every site for its icon at this path; it is served from the images.
constexpr std::string_view kIconPath = "/favicon.ico";
constexpr std::string_view kIconFile = "/Images/favicon.ico";

// Empty segments are dropped, so "/Css//a.css" gives "Css" and "a.css". The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> Segments(std::string_view url_path) {
  std::vector<std::string_view> segments;
  size_t start = 0;
  while (start <= url_path.size()) {
    // With no further slash the end of the text stands in for one; `start` then becomes size + 1,
    // which ends the loop.
    const size_t slash = std::min(url_path.find('/', start), url_path.size());
    if (slash > start) segments.push_back(url_path.substr(start, slash - start));
    start = slash + 1;
  }
  return segments;
}

// An empty result marks a type that is not served; ResolveStaticFile then leaves the outcome at
// NotFound.
std::string ContentTypeOf(const fs::path& path) {
  const std::string extension = LCase(path.extension().string());
  if (extension == ".css") return "text/css";
  if (extension == ".js") return "application/javascript; charset=gb2312";
  if (extension == ".png") return "image/png";
  if (extension == ".gif") return "image/gif";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".ico") return "image/x-icon";
  return {};
}

// The entry of the folder named like the segment: the exact name first, else any case.
bool FindEntry(const fs::path& folder, std::string_view segment, fs::path& found) {
  std::error_code error;
  const fs::path exact = folder / std::string(segment);
  if (fs::exists(exact, error)) {
    found = exact;
    return true;
  }
  // Scans the folder only when the exact name is absent. If several entries differ only in case,
  // the first in directory order wins. A folder that cannot be read, or a path that is no folder,
  // ends the loop through `error` and counts as no match.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (EqualsNoCase(it->path().filename().string(), segment)) {
      found = it->path();
      return true;
    }
  }
  return false;
}

bool IsInside(const fs::path& root, const fs::path& path) {
  std::error_code error;
  // canonical resolves symbolic links, so a link under the root that points elsewhere is not
  // inside. It also fails on a path that does not exist, which counts as outside.
  const fs::path real_root = fs::canonical(root, error);
  if (error) return false;
  const fs::path real_path = fs::canonical(path, error);
  if (error) return false;
  // Compares whole path components, not characters: "/srv/web2/a.css" is not inside "/srv/web",
  // though the text starts alike.
  const auto [root_end, unused] = std::mismatch(real_root.begin(), real_root.end(), real_path.begin(),
                                                real_path.end());
  return root_end == real_root.end();
}

}  // namespace

bool IsStaticPath(std::string_view url_path) {
  if (EqualsNoCase(url_path, kIconPath)) return true;
  const std::vector<std::string_view> segments = Segments(url_path);
  if (segments.empty()) return false;
  return EqualsNoCase(segments[0], "Css") || EqualsNoCase(segments[0], "Script") ||
         EqualsNoCase(segments[0], "Images");
}

StaticFile ResolveStaticFile(const fs::path& web_root, std::string_view url_path) {
  StaticFile file;
  // The length 2 is given because the set contains a NUL, at which a plain literal would end and
  // leave only the backslash.
  if (url_path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
    file.outcome = StaticFile::Outcome::Refused;
    return file;
  }
  if (EqualsNoCase(url_path, kIconPath)) url_path = kIconFile;
  fs::path current = web_root;
  for (std::string_view segment : Segments(url_path)) {
    // Tested before FindEntry, because "." and ".." exist in every folder and would match there as
    // exact names.
    if (segment == "." || segment == "..") {
      file.outcome = StaticFile::Outcome::Refused;
      return file;
    }
    fs::path next;
    // The outcome is still NotFound here, its default, and stays so until the last checks have
    // passed.
    if (!FindEntry(current, segment, next)) return file;
    current = next;
  }
  std::error_code error;
  // Set before the checks, so a NotFound result can carry a content type too; callers must go by
  // `outcome`.
  file.content_type = ContentTypeOf(current);
  if (!fs::is_regular_file(current, error) || file.content_type.empty() || !IsInside(web_root, current)) {
    return file;
  }
  file.outcome = StaticFile::Outcome::Found;
  file.path = current;
  return file;
}

}  // namespace qv::host

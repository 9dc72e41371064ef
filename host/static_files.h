// Static files under /Css, /Script and /Images of the web root. Each path segment is matched without
// regard to case, as the original web server matched names; a path can never leave the root.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qv::host {

// True when the path's first segment is Css, Script or Images (any case), or the path is the site's
// icon /favicon.ico, which is the file Images/favicon.ico.
bool IsStaticPath(std::string_view url_path);

struct StaticFile {
  enum class Outcome { Found, NotFound, Refused } outcome = Outcome::NotFound;
  std::filesystem::path path;
  std::string content_type;
};

// Resolves a decoded URL path. "." and ".." segments, NUL and backslash are refused; only the types
// the pages use (.css .js .png .gif .jpg .ico) are served.
StaticFile ResolveStaticFile(const std::filesystem::path& web_root, std::string_view url_path);

}  // namespace qv::host

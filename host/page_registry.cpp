// The hosting pages by name.
#include "host/page_registry.h"

#include <memory>

#include "platform/text.h"

namespace qv::host {
namespace {

// Pointers into the list stay valid while pages are added (each page is allocated once).
std::vector<std::unique_ptr<Page>>& Pages() {
  static std::vector<std::unique_ptr<Page>> pages;
  return pages;
}

std::string_view LastSegment(std::string_view url_path) {
  const size_t slash = url_path.rfind('/');
  return slash == std::string_view::npos ? url_path : url_path.substr(slash + 1);
}

}  // namespace

void RegisterPage(std::string name, PageHandler handler, PageAccess access,
                  std::vector<std::string> data_changing_actions) {
  auto page = std::make_unique<Page>(
      Page{std::move(name), std::move(handler), access, std::move(data_changing_actions)});
  for (auto& existing : Pages()) {
    if (EqualsNoCase(existing->name, page->name)) {
      *existing = std::move(*page);
      return;
    }
  }
  Pages().push_back(std::move(page));
}

const Page* FindPage(std::string_view url_path) {
  const std::string_view name = LastSegment(url_path);
  if (name.empty()) return nullptr;
  for (const auto& page : Pages()) {
    if (EqualsNoCase(page->name, name)) return page.get();
  }
  return nullptr;
}

bool IsDataChangingAction(const Page& page, std::string_view action) {
  for (const std::string& changing : page.data_changing_actions) {
    if (EqualsNoCase(changing, action)) return true;
  }
  return false;
}

}  // namespace qv::host

// The hosting pages by name, and the Action tables they bring.
#include "host/page_registry.h"

#include <memory>

#include "platform/text.h"

namespace qv::host {
namespace {

// Pointers into the list stay valid while pages are added (each page is allocated once).
std::vector<std::unique_ptr<Page>>& Pages() {
  // Built on the first call, so registration does not depend on the order in which static objects
  // are initialized.
  static std::vector<std::unique_ptr<Page>> pages;
  return pages;
}

// The path must come without its query string, since anything after the last slash counts as the
// name.
std::string_view LastSegment(std::string_view url_path) {
  const size_t slash = url_path.rfind('/');
  return slash == std::string_view::npos ? url_path : url_path.substr(slash + 1);
}

const PageAction* FindAction(const Page& page, std::string_view action) {
  for (const PageAction& entry : page.actions.actions) {
    if (EqualsNoCase(entry.name, action)) return &entry;
  }
  return nullptr;
}

}  // namespace

void RegisterPage(std::string name, PageAccess access, PageActions actions) {
  auto page = std::make_unique<Page>(Page{std::move(name), access, std::move(actions)});
  for (auto& existing : Pages()) {
    // Replacing overwrites the Page object in place: it keeps its position, and pointers already
    // handed out by FindPage then see the new handlers.
    if (EqualsNoCase(existing->name, page->name)) {
      *existing = std::move(*page);
      return;
    }
  }
  Pages().push_back(std::move(page));
}

void RegisterPage(std::string name, PageHandler handler, PageAccess access) {
  RegisterPage(std::move(name), access, PageActions{std::move(handler), {}});
}

const Page* FindPage(std::string_view url_path) {
  const std::string_view name = LastSegment(url_path);
  // A path ending in a slash, "/" included, names no page here, so the caller has to choose the
  // default page itself.
  if (name.empty()) return nullptr;
  for (const auto& page : Pages()) {
    if (EqualsNoCase(page->name, name)) return page.get();
  }
  return nullptr;
}

std::vector<const Page*> RegisteredPages() {
  std::vector<const Page*> pages;
  for (const auto& page : Pages()) pages.push_back(page.get());
  return pages;
}

const PageHandler& HandlerOf(const Page& page, std::string_view action) {
  const PageAction* entry = FindAction(page, action);
  // The reference points into the page's own table, so it must not outlive a replacement of that
  // page.
  return entry ? entry->handler : page.actions.otherwise;
}

bool IsWritingAction(const Page& page, std::string_view action) {
  const PageAction* entry = FindAction(page, action);
  // An absent or unknown Action counts as not writing although HandlerOf runs `otherwise` for it,
  // so that handler must not change data.
  return entry && entry->writes;
}

}  // namespace qv::host

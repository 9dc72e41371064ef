// The shared name rule of products and sorts.
#include "database/product_names.h"

#include "platform/text.h"

namespace qv::database {

namespace {
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
}  // namespace

bool HasControlCharacter(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (IsControl(NextCodePoint(text, pos))) return true;
  }
  return false;
}

bool IsPackableName(std::string_view name) {
  if (HasControlCharacter(name)) return false;
  if (name.find_first_of("'\"\\|$") != std::string_view::npos) return false;
  if (name.find("##") != std::string_view::npos || name.find("@@") != std::string_view::npos) return false;
  // A "#" at either end would join the "##" between two packed fields into "###".
  return !name.starts_with('#') && !name.ends_with('#');
}

}  // namespace qv::database

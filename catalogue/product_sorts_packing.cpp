// The packing of the catalogue's item lists.
#include "catalogue/product_sorts_packing.h"

namespace qv {

bool IsItemList(std::string_view text) {
  if (text.empty()) return true;
  bool entry_has_text = false;
  for (const char c : text) {
    if (c == '#' || c == '$') return false;
    if (c == '|') {
      if (!entry_has_text) return false;
      entry_has_text = false;
    } else {
      entry_has_text = true;
    }
  }
  return entry_has_text;
}

}  // namespace qv

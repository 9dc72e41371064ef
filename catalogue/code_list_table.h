// The list table of the code pages: the shared record list, except that its no-record row stands
// right-aligned like the pager row under it, as the code lists have always shown it.
#pragma once
#include <string>

#include "frame/entity_page.h"

namespace qv {

inline std::string CodeListTable(Fun& fun, const RecordList& list, const Variant& rows) {
  std::string html = ListTable(fun, list, rows);
  const std::string centred = "align=\"center\"><b>" + list.no_record + "</b></td>";
  if (const size_t at = html.find(centred); at != std::string::npos) {
    html.replace(at, centred.size(), "align=\"right\"><b>" + list.no_record + "</b></td>");
  }
  return html;
}

}  // namespace qv

// The client list's search condition.
#include "host/pages/client_search.h"

#include "frame/fun.h"
#include "host/pages/search_terms.h"
#include "platform/text.h"

namespace qv::host {

// Uses one fixed list as both query keys and column names, so request text enters the condition
// only as a value passed through ContainsLiteral, and a blank field adds no term.
std::string ClientSearchFilter(const Request& request) {
  static constexpr const char* kKeys[] = {"Name", "Address", "Tel", "Fax", "Mobile"};
  std::vector<std::string> terms;
  for (const char* key : kKeys) {
    const std::string value = Trim(request.QueryString(key).Text());
    if (!value.empty()) terms.push_back(std::string("[").append(key).append("] Like ").append(ContainsLiteral(value)));
  }
  return JoinedByAnd(terms);
}

}  // namespace qv::host

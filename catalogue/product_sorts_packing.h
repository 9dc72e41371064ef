// The packing of the catalogue's item lists: a brand's custom item names and a product's custom item
// values are entries joined by "|", none of them empty (so no leading or trailing separator) and none
// holding "|", "#" or "$", since the pages join script fields with "##" and the job order lookup
// texts join theirs with "$". The empty text is the empty list. (Id lists: IsIdList of the frame.)
#pragma once
#include <string_view>

namespace qv {

bool IsItemList(std::string_view text);

}  // namespace qv

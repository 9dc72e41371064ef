// The condition of the client list, built from the search form's query keys by fixed templates.
#pragma once
#include <string>

#include "platform/asp.h"

namespace qv::host {

// For each of the keys Name, Address, Tel, Fax and Mobile that holds a value (blanks around it
// dropped), the term "[Column] Like '%value%' Escape '\'": the value's "\", "%" and "_" escaped with
// "\" and its apostrophes doubled as SQLIn doubles them. The terms are joined by " And "; no key
// with a value gives the empty text (every client).
std::string ClientSearchFilter(const Request& request);

}  // namespace qv::host

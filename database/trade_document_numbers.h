// The document numbers of the trade documents (purchases, sales, transfers): a number is stored once.
// The procedures test it in the transaction of their write, so a form posted twice (going back to it,
// a second click) stores its document once.
#pragma once
#include <string_view>

#include "platform/ado.h"

namespace qv::database {

// True when the document table (Finance_Purchase_Order, Finance_Vendition_Order,
// Finance_Prepare_Order) holds a document with the number, compared as its column compares (case
// ignored).
bool DocumentNumberStored(ado::Connection& connection, std::string_view table, const Variant& coding);

}  // namespace qv::database

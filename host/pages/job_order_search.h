// The condition of the job order list, built from the search form's and the quick filters' query keys
// by fixed templates.
#pragma once
#include <string>

#include "platform/asp.h"

namespace qv::host {

// For each key that holds a value (blanks around it dropped), on the columns of the view OrderList:
// - Name, Address, Tel: the orders of the clients whose [Name], [Address], [Tel] contain every typed
//   value, the terms "[Name] Like '%value%' Escape '\'" joined by " And " and handed to
//   OrdersOfClientsWhere (service/job_order_conditions.h), the value's "\", "%" and "_" escaped with
//   "\" and its apostrophes doubled as SQLIn doubles them: the same orders as the view's
//   [ClientName], [ClientAddress], [ClientTel] Like the value;
// - AddDate: a date gives the orders taken on its day ("[Date_Order] >= 'day' And [Date_Order] <
//   'next day'", the last day of the date range without the upper bound), any other text
//   "[Date_Order] Like" the orders whose time taken contains it (as Name does);
// - OrderType: the type's name, "[TypeName] = 'value'" (apostrophes doubled);
// - Show: "New" "[State] = 0" (JobState_New), "Service" "[State] In (1,2)" (contacted or
//   dispatched), "End" "[State] = 3"; "All" and anything else no term.
// The terms are joined by " And "; no term gives the empty text (every order).
std::string JobOrderSearchFilter(const Request& request);

}  // namespace qv::host

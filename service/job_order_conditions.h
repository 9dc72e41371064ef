// The conditions on the view OrderList that name other tables than the view: the host's search builders
// join them with their own column terms, so that the statements naming tables stay beside JobOrder.
#pragma once
#include <string>
#include <string_view>

namespace qv {

// The orders of the clients whose row of Client_Main meets `client_condition` (terms on the client's
// [Name], [Address], [Tel]): "[Id] In (Select [Id] From [Order_Service] Where [ClientId] In (Select
// [Id] From [Client_Main] Where <client_condition>))". A deleted client matches nothing, as its name
// columns read NULL in the view.
std::string OrdersOfClientsWhere(std::string_view client_condition);

}  // namespace qv

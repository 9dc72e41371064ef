// The conditions on OrderList that name the order and client tables.
#include "service/job_order_conditions.h"

namespace qv {

// The orders are named by id: the list then walks them in id order from the table's index and stops
// after its page, where a condition on the view's columns would compute every name column of every
// matching order before sorting them by id. The clients are found first (one scan of the client
// table), then their orders through the client index.
std::string OrdersOfClientsWhere(std::string_view client_condition) {
  return "[Id] In (Select [Id] From [Order_Service] Where [ClientId] In (Select [Id] From [Client_Main] Where " +
         std::string(client_condition) + "))";
}

}  // namespace qv

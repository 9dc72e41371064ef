// The transaction scope: a body run in one transaction on this thread's handle of a Connection. The
// transaction takes the database's write lock at its start (BEGIN IMMEDIATE), so the tests a body
// makes and the changes that follow them see no other writer.
#pragma once
#include <type_traits>

#include "platform/ado.h"

namespace qv::ado {

// Runs `body` in one transaction and returns what it returns: committed when it returns, rolled back
// when it (or the commit) throws, and what was thrown goes on up. A failing start throws before the
// body runs.
template <class Body>
std::invoke_result_t<Body&> InTransaction(Connection& connection, Body&& body) {
  connection.BeginTrans();
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
      body();
      connection.CommitTrans();
    } else {
      auto result = body();
      connection.CommitTrans();
      return result;
    }
  } catch (...) {
    connection.RollbackTrans();
    throw;
  }
}

}  // namespace qv::ado

// Registers, in this one place, every rewrite of the component's statements that the areas give the
// platform: each runs a statement the component sends, unchanged in its text, in an equivalent form
// (platform/ado_statement_plan.h tries the kinds of rewrite in their order). Each area's registrar
// lists its own.
#include <mutex>

#include "database/area_procedures.h"
#include "database/schema.h"

namespace qv::database {

void RegisterStatementRewrites() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterServiceStatementForms();  // the statistics' statements, as their SQLite forms
    RegisterPageRowViews();           // the job order list's page, read through its row view
  });
}

}  // namespace qv::database

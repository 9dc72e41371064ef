// Registers the row views of the list views with the platform: a page of such a list finds its ids on
// the list view and reads their columns through the row view (platform/ado_page_rows.h).
#include "database/area_procedures.h"
#include "platform/ado_page_rows.h"

namespace qv::database {

void RegisterPageRowViews() { ado::RegisterPageRowView("OrderList", "OrderList_Rows"); }

}  // namespace qv::database

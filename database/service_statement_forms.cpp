// The statistics page's statements in the forms they run as. The men's totals by name would group the
// period's orders twice through Order_Number (by man, type and day, then by name); they count each man's
// orders of the period, join the man's name to each count (a deleted man's orders count for no one, as
// the view's join has it) and sum the counts by name: the same names, sums and order, in the men's order
// within a name.
// The sellers' rows of a period ask each kind of row of Seller_Success apart by its own date (the other
// date of a row is NULL), so that each kind reads its period through its day index instead of
// grouping every sale and repair order.
#include "database/area_procedures.h"
#include "platform/ado_statement_forms.h"

namespace qv::database {

void RegisterServiceStatementForms() {
  ado::RegisterStatementForm(
      "Select [ManName],Sum([OrderNum]) From [Order_Number] Where [OrderDAte] Between ? And ? Group By [ManName]",
      "SELECT m.[Name] AS [ManName],Sum([OrderNum]) FROM ("
      "SELECT o.[MaintenanceMan] AS [ManId], COUNT(*) AS [OrderNum] FROM [Order_Service] o "
      "WHERE o.[Date_Expedite] IS NOT NULL AND date(o.[Date_Expedite]) BETWEEN ?1 AND ?2 "
      "GROUP BY o.[MaintenanceMan]) g JOIN [MaintenanceMan] m ON m.[Id] = g.[ManId] GROUP BY m.[Name]");
  ado::RegisterStatementForm(
      "Select * From [Seller_Success] Where [Sdate] Between ? And ? Or [Mdate] Between ? And ?",
      "SELECT * FROM [Seller_Sales_Day] WHERE [Sdate] BETWEEN ?1 AND ?2 "
      "UNION ALL SELECT * FROM [Seller_Repair_Day] WHERE [Mdate] BETWEEN ?3 AND ?4");
}

}  // namespace qv::database

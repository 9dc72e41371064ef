// JobOrder's creation, which loads the lookup cache when it is missing and takes the object's own
// copies of it, and the packed lookup texts built from those copies.
#include "service/job_order.h"

namespace qv {

JobOrder::JobOrder() {
  if (InfoCacheMissing(CurrentApplication())) LoadInfoCache();
  CopyInfoCache(CurrentApplication(), InfoCacheCopies());
}

Variant JobOrder::Prduoct_Sort() const { return Variant(InfoString(Arr_ProductSort)); }
Variant JobOrder::Product_SortConfig() const { return Variant(InfoString(Arr_SortConfig)); }
Variant JobOrder::Product_Info() const { return Variant(InfoString(Arr_Product_Info)); }
Variant JobOrder::Client_Info() const { return Variant(InfoColumn(Arr_Client_Info, 1)); }
Variant JobOrder::Seller_Info() const { return Variant(InfoString(Arr_Seller_Info)); }
Variant JobOrder::MaintenanceMan_Info() const { return Variant(InfoString(Arr_MaintenanceMan_Info)); }
Variant JobOrder::FailCode_Info() const { return Variant(InfoString(Arr_FailCode_Info)); }
Variant JobOrder::MaintainCode_Info() const { return Variant(InfoString(Arr_MaintainCode_Info)); }

}  // namespace qv

// ProductStock.asp: the stock-on-hand page, whatever the Action (the page reads its own Action and
// search keys; its links are relative to this page).
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"

namespace qv::host {

void ProductStockPage(Request&, Response& response) {
  WriteRecordPage(response, [](InterFace& page) { page.Show_ProductStock(); });
}

}  // namespace qv::host

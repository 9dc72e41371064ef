// Statistics.asp: the service statistics page; its form posts the period back to it.
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"

namespace qv::host {

void StatisticsPage(Request&, Response& response) {
  WriteRecordPage(response, [](InterFace& page) { page.Statistics(); });
}

}  // namespace qv::host

// The same-site check of requests that change data: a POST, or a GET whose Action the page's Action
// table marks as writing, is refused when its Origin or Referer names another host than its Host
// header. Requests without those headers pass.
#pragma once
#include <string_view>

#include <httplib.h>

#include "host/page_registry.h"

namespace qv::host {

bool ChangesData(const httplib::Request& http, const Page& page, std::string_view action);
// True when Origin or Referer is present and names another host (and port) than Host.
bool ComesFromAnotherSite(const httplib::Request& http);

}  // namespace qv::host

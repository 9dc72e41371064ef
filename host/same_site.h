// The same-site check of requests that change data: a POST, or a GET whose Action the page's Action
// table marks as writing, runs only on proof that it came from a page of this site: "Sec-Fetch-Site:
// same-origin", or, from a browser that sends no Sec-Fetch-Site, an Origin or Referer naming the host
// of its Host header. An Origin or Referer naming another host refuses it whatever else it carries,
// and a request without any of them is refused like one from another site (a same-site page of
// another port can make the browser send a GET with neither Origin nor Referer).
#pragma once
#include <string_view>

#include <httplib.h>

#include "host/page_registry.h"

namespace qv::host {

bool ChangesData(const httplib::Request& http, const Page& page, std::string_view action);
// True when the request lacks that proof: Origin or Referer names another host (and port) than Host,
// Sec-Fetch-Site is present and not "same-origin", or none of the three is present.
bool ComesFromAnotherSite(const httplib::Request& http);

}  // namespace qv::host

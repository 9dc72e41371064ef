// The bound on the bytes that the front holds for requests still arriving.
#include "host/buffered_bytes.h"

namespace qv::host {

bool BufferedBytes::Change(const std::string& address, size_t before, size_t after) {
  total_ = total_ - before + after;
  auto found = per_address_.try_emplace(address, 0).first;
  found->second = found->second - before + after;
  const bool within = total_ <= limits_.total && found->second <= limits_.per_address;
  if (found->second == 0) per_address_.erase(found);
  return within;
}

}  // namespace qv::host

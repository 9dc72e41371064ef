// The bound on the memory that the front holds for requests still arriving (headers and bodies): in
// total and per client address, so that many connections each sending a large body cannot take the
// server's memory, and one address cannot take the whole bound from the others.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>

namespace qv::host {

struct BufferedBytesLimits {
  size_t total = 64u << 20;        // every connection together
  size_t per_address = 16u << 20;  // the connections of one address together
};

// Used by the front's thread only.
class BufferedBytes {
 public:
  explicit BufferedBytes(BufferedBytesLimits limits) : limits_(limits) {}

  // Moves the count of one connection of `address` from `before` to `after` bytes, and tells whether
  // the counts stay within the limits (when not, the caller drops the connection, which counts 0).
  bool Change(const std::string& address, size_t before, size_t after);
  size_t Total() const { return total_; }

 private:
  const BufferedBytesLimits limits_;
  size_t total_ = 0;
  std::unordered_map<std::string, size_t> per_address_;
};

}  // namespace qv::host

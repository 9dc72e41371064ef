// The blocks that per-client bounds count addresses in: an IPv4 address alone, an IPv6 address by
// its /64 network.
#include "host/peer_address.h"

#include <gtest/gtest.h>

namespace {

TEST(PeerAddress, AddressBlocks) {
  const struct {
    const char* address;
    const char* block;
  } cases[] = {
      {"198.51.100.7", "198.51.100.7"},
      {"2001:db8:0:1::5", "2001:db8:0:1::/64"},
      {"2001:db8:0:1:ffff:ffff:ffff:ffff", "2001:db8:0:1::/64"},
      {"2001:db8:0:2::5", "2001:db8:0:2::/64"},
      {"::1", "::/64"},
      {"not an address", "not an address"},
  };
  for (const auto& c : cases) EXPECT_EQ(qv::host::AddressBlock(c.address), c.block) << c.address;
}

}  // namespace

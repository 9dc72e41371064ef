// The options of `quelvintorad serve`: what they set, and the command lines they refuse.
#include "host/serve_options.h"

#include <gtest/gtest.h>

namespace {

using qv::host::ParseServeOptions;
using qv::host::UsageError;

TEST(ServeOptions, DefaultsAndEveryOption) {
  const auto defaults = ParseServeOptions({});
  EXPECT_EQ(defaults.listen_address, "127.0.0.1");
  EXPECT_EQ(defaults.port, 8080);
  EXPECT_EQ(defaults.data_folder, "data");
  EXPECT_EQ(defaults.web_root, QV_WEB_ROOT);

  const auto set = ParseServeOptions({"--listen", "[::1]:0", "--data", "/tmp/qv", "--web", QV_SOURCE_DIR "/web",
                                      "--trusted-proxy", "10.0.0.1", "--trusted-proxy", "::ffff:10.0.0.2"});
  EXPECT_EQ(set.listen_address, "::1");
  EXPECT_EQ(set.port, 0);
  EXPECT_EQ(set.data_folder, "/tmp/qv");
  EXPECT_EQ(set.trusted_proxies, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
}

TEST(ServeOptions, BadCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--listen"},
      {"--listen", ""},
      {"--listen", "8080"},
      {"--listen", ":8080"},
      {"--listen", "127.0.0.1:"},
      {"--listen", "127.0.0.1:-1"},
      {"--listen", "127.0.0.1:65536"},
      {"--listen", "127.0.0.1:80x"},
      {"--trusted-proxy", "10.0.0"},
      {"--web", "/no/such/folder"},
      {"--verbose"},
      {"extra"},
  };
  for (const auto& args : cases) {
    EXPECT_THROW(ParseServeOptions(args), UsageError) << ::testing::PrintToString(args);
  }
}

}  // namespace

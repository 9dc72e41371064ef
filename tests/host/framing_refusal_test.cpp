// Requests framed so that two readers could take them differently are answered 400 and closed by the
// front at once, before any worker waits for a body, and so are bodies past the bound (413): a worker
// is never held by them, a request smuggled behind one is never answered, and a plain page beside
// them is served at once.
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/http_host.h"
#include "host/pages/pages.h"
#include "tests/host/raw_client.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using qv::testing::ConnectLoopback;
using qv::testing::Receive;
using qv::testing::SendAll;
using qv::testing::TestHost;

using Clock = std::chrono::steady_clock;

class FramingRefusal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_.Start("framing", [] { host::RegisterAllPages(); });
  }
  static void TearDownTestSuite() { host_.Stop(); }

  static inline TestHost host_;
};

// The header of a post to the sign-in form with the framing lines given.
std::string PostWith(const std::string& framing) {
  return "POST /Modules/Login/Login.asp?Action=Login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n" +
         framing + "\r\n";
}

struct Trick {
  const char* name;
  std::string request;  // what the client sends, and then nothing more
  const char* status = "400";
};

std::vector<Trick> Tricks() {
  const std::string smuggled = "GET /Modules/Login/Login.asp?smuggled=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  return {
      {"chunked, identity with a length",
       PostWith("Transfer-Encoding: chunked, identity\r\nContent-Length: 900000\r\n")},
      {"a signed length", PostWith("Content-Length: +900000\r\n")},
      {"a signed small length", PostWith("Content-Length: +3\r\n") + "a=1"},
      {"a list of lengths", PostWith("Content-Length: 3, 3\r\n") + "a=1"},
      {"two different lengths", PostWith("Content-Length: 3\r\nContent-Length: 900000\r\n") + "a=1"},
      {"a length with chunked",
       PostWith("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n") + "0\r\n\r\n" + smuggled},
      {"chunked with a length",
       PostWith("Transfer-Encoding: chunked\r\nContent-Length: 900000\r\n") + "0\r\n\r\n" + smuggled},
      {"a blank before the colon", PostWith("Content-Length : 900000\r\n")},
      {"a blank before another header's colon", PostWith("X-Note : 1\r\nContent-Length: 3\r\n") + "a=1"},
      {"another coding", PostWith("Transfer-Encoding: gzip\r\n")},
      // Not ambiguous, but a worker would wait for a body it refuses.
      {"a length past the bound", PostWith("Content-Length: 2000000\r\n") + "a=1", "413"},
      {"a chunk past the bound", PostWith("Transfer-Encoding: chunked\r\n") + "200000\r\na=1", "413"},
  };
}

TEST_F(FramingRefusal, EveryTrickIsAnsweredAndClosedAtOnce) {
  for (const Trick& trick : Tricks()) {
    SCOPED_TRACE(trick.name);
    const int fd = ConnectLoopback(host_.port);
    ASSERT_GE(fd, 0);
    const auto start = Clock::now();
    ASSERT_TRUE(SendAll(fd, trick.request));
    bool closed = false;
    const std::string answer = Receive(fd, 3000, &closed);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    ::close(fd);
    EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + trick.status + " ", 0), 0u) << answer.substr(0, 80);
    EXPECT_TRUE(closed);
    EXPECT_LT(waited, 1000);
    // One answer only: nothing smuggled behind it was served.
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos);
  }
}

TEST_F(FramingRefusal, MoreTrickstersThanWorkersHoldNoWorker) {
  // Twice as many connections as workers, each left open after its trick.
  std::vector<int> tricksters;
  const std::vector<Trick> tricks = Tricks();
  for (int i = 0; i < 2 * host::HttpHost::kWorkerThreads; ++i) {
    const int fd = ConnectLoopback(host_.port);
    ASSERT_GE(fd, 0);
    SendAll(fd, tricks[i % tricks.size()].request);
    tricksters.push_back(fd);
  }
  const auto start = Clock::now();
  auto page = host_.Client().Get("/Css/style.css");
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  for (int fd : tricksters) ::close(fd);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_LT(waited, 1000);
}

}  // namespace

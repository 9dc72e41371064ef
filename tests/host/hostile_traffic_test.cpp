// The host under clients that misbehave: bodies cut short run no page, a body longer than the limit
// is refused with 413 (one of the limit runs its page), idle and slowly sending connections neither
// starve other requests nor stay open for ever, every answer carries the browser's safety headers,
// and a second server on the same port refuses to start.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/pages/pages.h"
#include "tests/host/raw_client.h"
#include "tests/host/server_process.h"
#include "tests/host/test_host.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace qv;
using qv::testing::ConnectLoopback;
using qv::testing::EncodeForm;
using qv::testing::Receive;
using qv::testing::SendAll;
using qv::testing::TestHost;

using Clock = std::chrono::steady_clock;

int64_t MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class HostileClients : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { host_.Start("hostile", [] { host::RegisterAllPages(); }); }
  static void TearDownTestSuite() { host_.Stop(); }
  void SetUp() override { TestHost::OpenDatabase()->ExecuteScript("DELETE FROM [Seller];"); }

  static int Sellers() { return TestHost::OpenDatabase()->Query("SELECT COUNT(*) FROM [Seller]")->Fields(0).CLng(); }

  static inline TestHost host_;
};

// The header of a seller's add form post whose body is `body_length` bytes long.
std::string SellerPostHeader(size_t body_length, const std::string& extra_headers = "") {
  return "POST /Seller.asp?Action=SaveAdd HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body_length) + "\r\n" + extra_headers + "\r\n";
}

TEST_F(HostileClients, BodyCutShortStoresNothing) {
  // Cut after "Mo", the body would still add the seller "AB" if the page ran on what arrived.
  const std::string body = EncodeForm({{"Name", "AB"}, {"Tel", ""}, {"Mobile", "139"}, {"Remark", ""}});
  const std::string cut = body.substr(0, body.find("Mobile") + 2);

  // Half a body, then the connection reset.
  int fd = ConnectLoopback(host_.port);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendAll(fd, SellerPostHeader(body.size()) + cut));
  std::this_thread::sleep_for(100ms);
  qv::testing::Reset(fd);

  // Half a body after the server's "continue", then the end of the sending side: no answer.
  fd = ConnectLoopback(host_.port);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendAll(fd, SellerPostHeader(body.size(), "Expect: 100-continue\r\n")));
  EXPECT_EQ(Receive(fd, 5000, nullptr, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  ASSERT_TRUE(SendAll(fd, cut));
  shutdown(fd, SHUT_WR);
  bool closed = false;
  EXPECT_EQ(Receive(fd, 5000, &closed), "");
  EXPECT_TRUE(closed);
  close(fd);

  // Chunks that break off after the cut fields: refused with 400.
  fd = ConnectLoopback(host_.port);
  ASSERT_GE(fd, 0);
  char size[16];
  std::snprintf(size, sizeof size, "%zx\r\n", cut.size());
  ASSERT_TRUE(SendAll(fd, "POST /Seller.asp?Action=SaveAdd HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n" +
                              std::string(size) + cut + "\r\nzz\r\n"));
  const std::string answer = Receive(fd, 5000, &closed);
  close(fd);
  EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer;
  EXPECT_TRUE(closed);

  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(Sellers(), 0);
  // The same post whole adds the seller.
  auto whole = host_.Client().Post("/Seller.asp?Action=SaveAdd", body, "application/x-www-form-urlencoded");
  ASSERT_TRUE(whole);
  EXPECT_EQ(Sellers(), 1);
}

TEST_F(HostileClients, ABodyOfTheLimitRunsItsPageAndOneByteMoreIsRefusedWith413) {
  // A seller's add form padded with a field the page does not read, to `length` bytes.
  auto padded = [](const char* name, size_t length) {
    std::string body = EncodeForm({{"Name", name}, {"Tel", ""}, {"Mobile", ""}, {"Remark", ""}}) + "&Pad=";
    return body.append(length - body.size(), 'x');
  };
  const size_t limit = host::HttpHost::kMaxPostBytes;
  ASSERT_EQ(limit, size_t{1} << 20);
  auto at_limit = host_.Client().Post("/Seller.asp?Action=SaveAdd", padded("AB", limit),
                                      "application/x-www-form-urlencoded");
  ASSERT_TRUE(at_limit);
  EXPECT_EQ(at_limit->status, 200);
  EXPECT_EQ(Sellers(), 1);

  auto past_limit = host_.Client().Post("/Seller.asp?Action=SaveAdd", padded("CD", limit + 1),
                                        "application/x-www-form-urlencoded");
  ASSERT_TRUE(past_limit);
  EXPECT_EQ(past_limit->status, 413);
  EXPECT_TRUE(qv::testing::Has(qv::testing::Text(past_limit), "提交的内容过大。"));
  EXPECT_EQ(past_limit->get_header_value("Connection"), "close");
  EXPECT_EQ(Sellers(), 1);
}

TEST_F(HostileClients, RequestsAreAnsweredBesideIdleAndDrippingConnections) {
  std::vector<int> idle;
  std::vector<int> dripping;
  for (int i = 0; i < 200; ++i) idle.push_back(ConnectLoopback(host_.port));
  for (int i = 0; i < 40; ++i) {
    const int fd = ConnectLoopback(host_.port);
    SendAll(fd, "GET /Seller.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    dripping.push_back(fd);
  }
  for (int fd : idle) ASSERT_GE(fd, 0);
  for (int fd : dripping) ASSERT_GE(fd, 0);
  // A header line on each dripping connection every quarter second, never the blank line that ends it.
  std::atomic<bool> done = false;
  std::thread drip([&] {
    for (int round = 0; round < 40 && !done; ++round) {
      for (int fd : dripping) SendAll(fd, "X-Drip: " + std::to_string(round) + "\r\n");
      std::this_thread::sleep_for(250ms);
    }
  });
  std::this_thread::sleep_for(300ms);
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    auto answer = host_.Client().Get("/Seller.asp");
    const int64_t took = MillisecondsSince(start);
    ASSERT_TRUE(answer) << "request " << i;
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(took, 2000) << "request " << i;  // a few milliseconds; tens of seconds when starved
  }
  done = true;
  drip.join();
  for (int fd : idle) close(fd);
  for (int fd : dripping) close(fd);
}

TEST_F(HostileClients, IdleConnectionsAndSlowHeadersAreClosed) {
  const int idle = ConnectLoopback(host_.port);
  const int slow = ConnectLoopback(host_.port);
  ASSERT_GE(idle, 0);
  ASSERT_GE(slow, 0);
  ASSERT_TRUE(SendAll(slow, "GET /Seller.asp HTTP/1.1\r\n"));
  const auto start = Clock::now();
  int64_t idle_closed_ms = -1;
  int64_t slow_closed_ms = -1;
  std::string slow_answer;
  // A header line every half second on the slow one; at most 16 seconds in all.
  for (int round = 0; round < 32 && slow_closed_ms < 0; ++round) {
    bool closed = false;
    if (idle_closed_ms < 0 && (Receive(idle, 0, &closed), closed)) idle_closed_ms = MillisecondsSince(start);
    slow_answer += Receive(slow, 0, &closed);
    if (closed || !SendAll(slow, "X-Slow: 1\r\n")) slow_closed_ms = MillisecondsSince(start);
    std::this_thread::sleep_for(500ms);
  }
  close(idle);
  close(slow);
  EXPECT_GE(idle_closed_ms, host::HttpHost::kIdleMs - 1000);
  EXPECT_LE(idle_closed_ms, host::HttpHost::kIdleMs + 3000);
  EXPECT_GE(slow_closed_ms, host::HttpHost::kHeaderMs - 1000);
  EXPECT_LE(slow_closed_ms, host::HttpHost::kHeaderMs + 3000);
  EXPECT_EQ(slow_answer, "");  // dropped unanswered: no page ran for it
}

TEST_F(HostileClients, EveryAnswerCarriesTheSafetyHeaders) {
  for (const char* target : {"/Seller.asp", "/Css/style.css", "/NoSuchPage.asp", "/Seller.asp?Id=%00"}) {
    auto answer = host_.Client().Get(target);
    ASSERT_TRUE(answer) << target;
    EXPECT_EQ(answer->get_header_value("X-Content-Type-Options"), "nosniff") << target;
    EXPECT_EQ(answer->get_header_value("Content-Security-Policy"), "frame-ancestors 'self'") << target;
    EXPECT_EQ(answer->get_header_value("Referrer-Policy"), "same-origin") << target;
  }
}

TEST_F(HostileClients, ASecondServerOnTheSamePortRefusesToStart) {
  const fs::path data = fs::temp_directory_path() / ("qv-second-" + std::to_string(std::random_device()()));
  const std::string port = std::to_string(host_.port);
  qv::testing::ServerProcess second({"serve", "--listen", "127.0.0.1:" + port, "--data", data.string()});
  EXPECT_EQ(second.ExitCode(), 1);
  const std::string message = second.ErrorsUpTo("already in use");
  EXPECT_NE(message.find("cannot listen on 127.0.0.1:" + port + ": the port is already in use"), std::string::npos)
      << message;
  EXPECT_FALSE(fs::exists(data));  // refused before it touched a data folder
  // The first server still answers every request.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(host_.Client().Get("/Css/style.css")) << i;
}

}  // namespace

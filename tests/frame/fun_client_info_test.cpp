// What the request tells about the client, and the server facts.
#include <gtest/gtest.h>

#include "frame/fun.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::FakeRequest;

// Server variables set on a FakeRequest stand in for what the browser and web server supply, and
// the answers of Fun are compared as text or Boolean. Facts that depend on the machine, such as
// the space used or the processor count, are only checked loosely. The remaining answers follow
// from the values a test sets or from fixed replies for unrecognized input.
TEST(GetClientIP, TakesTheForwardedAddressWhenThereIsOneCutTo15Characters) {
  FakeRequest fake;
  fake.request().SetServerVariable("REMOTE_ADDR", "192.0.2.1");
  Fun fun;
  EXPECT_EQ(fun.GetClientIP().Text(), "192.0.2.1");
  // The same Fun object answers differently after this line, so the variables are read at the call
  // and not kept from construction.
  fake.request().SetServerVariable("HTTP_X_FORWARDED_FOR", "198.51.100.23, 203.0.113.9");
  // The first address has 13 characters, so the cut at 15 keeps the comma and the blank after it.
  EXPECT_EQ(fun.GetClientIP().Text(), "198.51.100.23, ");
}

TEST(OS, ReadsTheThirdPieceOfTheUserAgent) {
  // The pieces are divided by semicolons. The Linux agent has only two and curl one, so both give
  // the unknown answer.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)", "Windows XP"},
      {"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.2)", "Windows 2003"},
      {"Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)", "Windows 98"},
      {"Mozilla/5.0 (X11; Linux)", "未知"},
      {"curl/8.0", "未知"},
  };
  for (const auto& [agent, system] : cases) {
    FakeRequest fake;
    fake.request().SetServerVariable("HTTP_USER_AGENT", agent);
    Fun fun;
    EXPECT_EQ(fun.OS().Text(), system) << agent;
  }
}

TEST(ChkPost, IsTrueForAFormOfThisSite) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://shop.example/Client.asp", true}, {"http://other.example/x", false}, {"", false}};
  for (const auto& [referer, from_site] : cases) {
    FakeRequest fake;
    fake.request().SetServerVariable("SERVER_NAME", "shop.example");
    fake.request().SetServerVariable("HTTP_REFERER", referer);
    Fun fun;
    EXPECT_EQ(fun.ChkPost().CBool(), from_site) << referer;
  }
}

TEST(CSize, WritesTheSizeWithItsUnitCutNotRounded) {
  FakeRequest fake;
  Fun fun;
  // 1048575 / 1024 is 1023.99902, cut to 1023.999, so one byte short of a megabyte stays in KB.
  // Plain bytes have no blank before the unit; the larger units do.
  const std::vector<std::pair<double, std::string>> cases = {
      {1023, "1023B"}, {1536, "1.5 KB"}, {1073741824, "1 GB"}, {1048575, "1023.999 KB"}, {0, "0B"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(fun.cSize(bytes).Text(), text);
}

TEST(GetSysinfo, AnswersByExactKey) {
  FakeRequest fake;
  fake.request().SetServerVariable("LOCAL_ADDR", "127.0.0.1");
  fake.request().SetServerVariable("SERVER_PORT", "8080");
  Fun fun;
  EXPECT_EQ(fun.GetSysinfo("cpu").Text(), "未知数据");
  EXPECT_TRUE(fun.GetSysinfo("ScriptVer").IsEmpty());
  // The address and the port come from two server variables and are joined by a colon.
  EXPECT_EQ(fun.GetSysinfo("ServerIp").Text(), "127.0.0.1:8080");
  EXPECT_EQ(fun.GetSysinfo("TimeOut").Text(), "90 秒");
  EXPECT_NE(fun.GetSysinfo("UseSize").Text().find("B"), std::string::npos);
  EXPECT_FALSE(fun.GetSysinfo("CPUNum").Text().empty());
  EXPECT_TRUE(fun.IsObjInstalled("Scripting.FileSystemObject").CBool());
  EXPECT_FALSE(fun.IsObjInstalled("No.Such.Class").CBool());
}

}  // namespace
}  // namespace qv

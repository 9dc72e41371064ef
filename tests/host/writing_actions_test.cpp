// The Action tables of the system's hosting pages: every Action a table marks as writing is refused
// when a GET for it comes from another site or brings no proof of coming from this one (the list is
// read from the registered tables, so a page added later is covered without a change here), and
// every table entry has a handler.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/page_registry.h"
#include "platform/text.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using namespace qv::host;

class WritingActions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_.Start("host-writing-actions", [] { RegisterAllPages(); });
  }
  static void TearDownTestSuite() { host_.Stop(); }

  static inline qv::testing::TestHost host_;
};

struct WritingAction {
  std::string page;
  std::string action;
};

std::vector<WritingAction> RegisteredWritingActions() {
  std::vector<WritingAction> writing;
  for (const Page* page : RegisteredPages()) {
    for (const PageAction& action : page->actions.actions) {
      if (action.writes) writing.push_back({page->name, action.name});
    }
  }
  return writing;
}

TEST_F(WritingActions, EveryWritingActionIsRefusedFromAnotherSiteInAnyCase) {
  const std::vector<WritingAction> writing = RegisteredWritingActions();
  // The tables are where the list comes from; one of the record writes shows they were read.
  ASSERT_TRUE(std::any_of(writing.begin(), writing.end(),
                          [](const WritingAction& w) { return w.page == "Client.asp" && w.action == "Del"; }));
  const httplib::Headers foreign = {{"Referer", "http://evil.example/x.asp"}};
  for (const WritingAction& w : writing) {
    for (const std::string& spelled : {w.action, LCase(w.action)}) {
      const std::string target = "/" + w.page + "?Action=" + spelled + "&Id=1&ID=1";
      auto result = host_.Client().Get(target, foreign);
      ASSERT_TRUE(result) << target;
      EXPECT_EQ(result->status, 403) << target;
    }
  }
}

TEST_F(WritingActions, EveryWritingActionIsRefusedWithoutProofOfThisSite) {
  // A plain client: no Sec-Fetch-Site, Origin or Referer, as an image of a same-site page with
  // referrerpolicy="no-referrer" sends it from a browser that gives no Sec-Fetch-Site.
  httplib::Client bare("127.0.0.1", host_.port);
  bare.set_url_encode(false);
  for (const WritingAction& w : RegisteredWritingActions()) {
    const std::string target = "/" + w.page + "?Action=" + w.action + "&Id=1&ID=1";
    auto result = bare.Get(target);
    ASSERT_TRUE(result) << target;
    EXPECT_EQ(result->status, 403) << target;
  }
}

TEST_F(WritingActions, AWritingGetRunsOnlyOnProofOfThisSite) {
  const std::string self = "http://127.0.0.1:" + std::to_string(host_.port);
  const struct {
    httplib::Headers headers;
    bool carried_out;
  } cases[] = {
      {{}, false},
      {{{"Sec-Fetch-Site", "same-site"}}, false},
      {{{"Sec-Fetch-Site", "none"}}, false},
      {{{"Sec-Fetch-Site", "same-origin"}}, true},
      {{{"Referer", self + "/Seller.asp"}}, true},
      {{{"Origin", self}}, true},
      {{{"Sec-Fetch-Site", "same-origin"}, {"Referer", "http://127.0.0.1:1/x.asp"}}, false},
  };
  auto database = qv::testing::TestHost::OpenDatabase();
  httplib::Client bare("127.0.0.1", host_.port);
  for (const auto& c : cases) {
    const int32_t id = qv::testing::Seed(*database).Seller({.name = "待删除"});
    auto result = bare.Get("/Seller.asp?Action=Del&ID=" + std::to_string(id), c.headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.carried_out ? 200 : 403) << ::testing::PrintToString(c.headers);
    const bool gone = database->Query("SELECT [Id] FROM [Seller] WHERE [Id] = ?", {Variant(id)})->Eof();
    EXPECT_EQ(gone, c.carried_out) << ::testing::PrintToString(c.headers);
  }
}

TEST_F(WritingActions, EveryPageAndActionHasAHandler) {
  for (const Page* page : RegisteredPages()) {
    EXPECT_TRUE(page->actions.otherwise) << page->name;
    for (const PageAction& action : page->actions.actions) {
      EXPECT_TRUE(action.handler) << page->name << " " << action.name;
    }
  }
}

}  // namespace

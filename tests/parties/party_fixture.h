// The fixture of the party tests: a fake request over a temporary database with the schema, the
// alerts a call writes, and direct reads of the tables.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frame/fun.h"
#include "platform/ado.h"
#include "tests/support/fake_request.h"

namespace qv::testing {

class PartyTest : public ::testing::Test {
 protected:
  PartyTest() { temp.Publish(fake.application()); }

  // What the call wrote from here on; it must have stopped.
  template <class F>
  std::string AlertOf(F&& f) {
    const size_t before = fake.Body().size();
    EXPECT_TRUE(Stops(f)) << "no alert";
    return fake.Body().substr(before);
  }
  static std::string Back(std::string_view message) { return text_rules::CueBoxScript(message, Variant(CueURL_Back)); }
  static std::string To(std::string_view page, std::string_view message) {
    return text_rules::CueBoxScript(message, Variant(page));
  }

  int Rows(std::string_view table) {
    return temp.connection->Query("SELECT COUNT(*) FROM [" + std::string(table) + "]")->Fields(0).CLng();
  }
  Variant Column(std::string_view sql) { return temp.connection->Query(sql)->Fields(0); }
  void Run(std::string_view sql) { temp.connection->Query(sql); }

  FakeRequest fake;
  TempDatabase temp;
};

}  // namespace qv::testing

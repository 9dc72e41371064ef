// The fixture of the record class tests: a fake request over a temporary database with the schema,
// the alert a call writes, direct reads and writes of the tables, and rows seeded into them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/fun.h"
#include "platform/ado.h"
#include "tests/support/fake_request.h"
#include "tests/support/seed.h"

namespace qv::testing {

class RecordTest : public ::testing::Test {
 protected:
  RecordTest() { temp.Publish(fake.application()); }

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
  // The answer of a save of a record whose forms FormKeep.Js keeps: the saved mark, then the alert.
  static std::string Saved(std::string_view page, std::string_view message) {
    return kSavedMarkScript + To(page, message);
  }

  int Rows(std::string_view table) {
    return temp.connection->Query("SELECT COUNT(*) FROM [" + std::string(table) + "]")->Fields(0).CLng();
  }
  Variant Column(std::string_view sql, const std::vector<Variant>& binds = {}) {
    return temp.connection->Query(sql, binds)->Fields(0);
  }
  void Run(std::string_view sql, const std::vector<Variant>& binds = {}) { temp.connection->Query(sql, binds); }
  int32_t LastId() { return static_cast<int32_t>(temp.connection->LastInsertRowId()); }

  FakeRequest fake;
  TempDatabase temp;
  Seed seed{*temp.connection};
};

}  // namespace qv::testing

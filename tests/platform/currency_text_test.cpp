// Currency amounts from text: rounded exactly to four decimals with halves to the even neighbour,
// the ends of the range accepted and one past them refused, and each amount stored in a MONEY column
// and read back as it was typed; stored doubles of earlier versions read as they did.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/ado.h"
#include "platform/errors.h"
#include "tests/platform/error_of.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using testing::ErrorOf;

constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
constexpr int64_t kBottom = std::numeric_limits<int64_t>::min();

class CurrencyTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("currency_text_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ado::ConfigureDataFolder(folder_.string(), "main");
    connection_ = std::make_shared<ado::Connection>();
    connection_->Open("Database=amounts;");
    connection_->ExecuteScript("CREATE TABLE [Amount] ([Id] INTEGER PRIMARY KEY, [Total] MONEY NOT NULL);");
  }
  void TearDown() override {
    connection_.reset();
    fs::remove_all(folder_);
  }

  // The amount written to a MONEY column and read back, as a page shows it.
  std::string StoredAndShown(CurrencyValue amount) {
    connection_->Query("DELETE FROM [Amount]");
    connection_->Query("INSERT INTO [Amount] ([Id], [Total]) VALUES (1, ?)", {Variant(amount)});
    const Variant stored = connection_->Query("SELECT [Total] FROM [Amount]")->Fields(0);
    EXPECT_EQ(stored.type(), VarType::Currency);
    return stored.CStr();
  }

  fs::path folder_;
  std::shared_ptr<ado::Connection> connection_;
};

TEST_F(CurrencyTextTest, TextIsRoundedExactlyToFourDecimalsAndStoredAndShownAsTyped) {
  struct Case {
    const char* text;
    int64_t scaled;     // the amount in ten-thousandths
    const char* shown;  // after storing and reading back
  };
  const std::vector<Case> cases = {
      {"0", 0, "0"},
      {"-0", 0, "0"},
      {"-12.5", -125000, "-12.5"},
      {" 7 ", 70000, "7"},
      {"0000000000000000000001.5", 15000, "1.5"},
      {"1.2345", 12345, "1.2345"},   // four decimals: as typed
      {"1.23449", 12345, "1.2345"},  // five decimals, below and above a tie
      {"1.23451", 12345, "1.2345"},
      {"0.00015", 2, "0.0002"},  // a tie goes to the even neighbour: up here
      {"0.00025", 2, "0.0002"},  // and down here
      {"1.00005", 10000, "1"},
      {"1.000050000000000001", 10001, "1.0001"},  // past the tie however far
      {"-0.00015", -2, "-0.0002"},
      {"-1.00005", -10000, "-1"},
      {"-1.00015", -10002, "-1.0002"},
      {"99999999999.9999", 999999999999999, "99999999999.9999"},  // below 10^11
      {"100000000000", 1000000000000000, "100000000000"},
      {"5555555555555.55", 55555555555555500, "5555555555555.55"},
      {"922337203685477.5807", kTop, "922337203685477.5807"},  // the ends of the range
      {"-922337203685477.5808", kBottom, "-922337203685477.5808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CurrencyValue amount = Variant(c.text).CCur();
    EXPECT_EQ(amount.scaled, c.scaled);
    EXPECT_EQ(StoredAndShown(amount), c.shown);
  }
  EXPECT_EQ(Variant("922337203685477.58065").CCur().scaled, kTop - 1);  // rounded to even, inside
  // One past either end, also by rounding, and texts that are no number.
  for (const char* text : {"922337203685477.5808", "-922337203685477.5809", "922337203685477.58075", "1000000000000000",
                           "99999999999999999999999"}) {
    EXPECT_EQ(ErrorOf([&] { Variant(text).CCur(); }), ErrorCode::Overflow) << text;
  }
  for (const char* text : {"", "1e3", "1,5", "0x10", "1.2.3"}) {
    EXPECT_EQ(ErrorOf([&] { Variant(text).CCur(); }), ErrorCode::TypeMismatch) << text;
  }
}

// A double goes through the digits it is written with, never through its binary expansion.
TEST(CurrencyFromDouble, RoundsTheShortestDecimalText) {
  EXPECT_EQ(Variant(0.00015).CCur().scaled, 2);
  EXPECT_EQ(Variant(1.00005).CCur().scaled, 10000);
  EXPECT_EQ(Variant(5555555555555.55).CCur().scaled, 55555555555555500);
  EXPECT_EQ(Variant(0.1 + 0.2).CCur().scaled, 3000);
  EXPECT_EQ(Variant(1e-300).CCur().scaled, 0);
  EXPECT_EQ(ErrorOf([] { Variant(9.3e14).CCur(); }), ErrorCode::Overflow);
  EXPECT_EQ(ErrorOf([] { Variant(std::nan("")).CCur(); }), ErrorCode::Overflow);
}

// What earlier versions stored (the amount's nearest double) reads back as the same amount as it
// did then; beyond the range a stored double reads as the range's end.
TEST(CurrencyOfStoredDouble, ReadsEarlierVersionsDoublesAsBeforeAndClampsAtTheEnds) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int64_t> scaled_amounts(-1000000000000000, 1000000000000000);
  for (int i = 0; i < 200000; ++i) {
    const int64_t scaled = i < 20000 ? i - 10000 : scaled_amounts(random);
    const double stored = double(scaled) / 10000;
    const int64_t read_before = static_cast<int64_t>(std::nearbyint(stored * 10000.0));
    ASSERT_EQ(CurrencyOfStoredDouble(stored).scaled, read_before) << scaled;
    ASSERT_EQ(read_before, scaled);
  }
  EXPECT_EQ(CurrencyOfStoredDouble(922337203685477.5807).scaled, kTop);
  EXPECT_EQ(CurrencyOfStoredDouble(-922337203685477.5808).scaled, kBottom);
  EXPECT_EQ(CurrencyOfStoredDouble(1e300).scaled, kTop);
}

}  // namespace
}  // namespace qv

// The sign-in try limit on its own clock: the block after five failures in fifteen minutes, its end,
// what a success clears, and the bound on what it keeps, which no flood of names can flush.
#include <gtest/gtest.h>

#include <string>

#include "host/sign_in_tries.h"

namespace {

using qv::host::SignInTries;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(SignInTries, FiveFailuresWithinTheWindowBlockForFifteenMinutes) {
  SignInTries tries;
  const auto start = SignInTries::Clock::now();
  for (int i = 0; i < 4; ++i) tries.Failed("bob", "10.0.0.1", start + minutes(3 * i));
  EXPECT_FALSE(tries.Blocked("bob", "10.0.0.1", start + minutes(10)));
  tries.Failed("BOB", "10.0.0.1", start + minutes(14));
  const auto blocked_at = start + minutes(14);
  EXPECT_TRUE(tries.Blocked("bob", "10.0.0.1", blocked_at));
  EXPECT_TRUE(tries.Blocked("Bob", "10.0.0.1", blocked_at + minutes(15) - seconds(1)));
  EXPECT_FALSE(tries.Blocked("alice", "10.0.0.1", blocked_at));
  EXPECT_FALSE(tries.Blocked("bob", "10.0.0.2", blocked_at));
  // Lifted after its time, and the count starts over.
  EXPECT_FALSE(tries.Blocked("bob", "10.0.0.1", blocked_at + minutes(15)));
  tries.Failed("bob", "10.0.0.1", blocked_at + minutes(15));
  EXPECT_FALSE(tries.Blocked("bob", "10.0.0.1", blocked_at + minutes(16)));
}

TEST(SignInTries, FailuresSpreadBeyondTheWindowOrClearedBySuccessDoNotBlock) {
  SignInTries tries;
  const auto start = SignInTries::Clock::now();
  // Seven failures, never five within fifteen minutes; then a fifth within the last fifteen.
  for (int i = 0; i < 7; ++i) tries.Failed("bob", "10.0.0.1", start + minutes(4 * i));
  EXPECT_FALSE(tries.Blocked("bob", "10.0.0.1", start + minutes(25)));
  tries.Failed("bob", "10.0.0.1", start + minutes(25));
  EXPECT_TRUE(tries.Blocked("bob", "10.0.0.1", start + minutes(25)));

  for (int i = 0; i < 4; ++i) tries.Failed("ann", "10.0.0.1", start + seconds(i));
  tries.Succeeded("ANN", "10.0.0.1");
  tries.Failed("ann", "10.0.0.1", start + seconds(5));
  EXPECT_FALSE(tries.Blocked("ann", "10.0.0.1", start + seconds(6)));
}

TEST(SignInTries, KeepsABoundedNumberOfCountsAndDropsTheOnesThatAreOver) {
  SignInTries tries;
  const auto start = SignInTries::Clock::now();
  for (int i = 0; i < 5; ++i) tries.Failed("bob", "10.0.0.1", start);
  for (size_t i = 1; i < SignInTries::kMaxEntries; ++i) tries.Failed("name" + std::to_string(i), "10.0.0.9", start);
  EXPECT_EQ(tries.Entries(), SignInTries::kMaxEntries);
  // Full while every count is live: the new name is not counted, the block stays.
  tries.Failed("more", "10.0.0.9", start + seconds(1));
  EXPECT_EQ(tries.Entries(), SignInTries::kMaxEntries);
  EXPECT_TRUE(tries.Blocked("bob", "10.0.0.1", start + seconds(2)));
  // Once their time is over, the counts make room by themselves.
  tries.Failed("later", "10.0.0.9", start + minutes(31));
  EXPECT_EQ(tries.Entries(), 1u);
}

// A text and a number after it.
std::string Numbered(std::string text, int number) { return text.append(std::to_string(number)); }

TEST(SignInTries, AFullTableRefusesNewNamesOfTheFloodingAddressAndKeepsEveryLiveCount) {
  SignInTries tries(100);
  const auto start = SignInTries::Clock::now();
  for (int i = 0; i < 4; ++i) tries.Failed("victim", "10.0.0.1", start);
  for (int i = 0; i < 99; ++i) tries.Failed(Numbered("junk", i), "10.6.6.6", start + seconds(1));
  ASSERT_EQ(tries.Entries(), 100u);
  const auto later = start + seconds(2);
  const struct {
    const char* name;
    const char* address;
    bool blocked;
  } cases[] = {
      {"more-junk", "10.6.6.6", true},  // a new name from the address holding many counts
      {"junk1", "10.6.6.6", false},     // its own counts go on as before
      {"victim", "10.0.0.1", false},    // four failures, still counted
      {"someone", "10.0.0.2", false},   // another address may still be counted
  };
  for (const auto& c : cases) EXPECT_EQ(tries.Blocked(c.name, c.address, later), c.blocked) << c.name;
  // The flood's failures add nothing, and the victim's fifth failure blocks.
  for (int i = 0; i < 50; ++i) tries.Failed(Numbered("flood", i), "10.6.6.6", later);
  EXPECT_EQ(tries.Entries(), 100u);
  tries.Failed("victim", "10.0.0.1", later);
  EXPECT_TRUE(tries.Blocked("victim", "10.0.0.1", later));
  // An IPv6 client's /64 counts as one address.
  SignInTries v6(20);
  for (int i = 0; i < 20; ++i) v6.Failed(Numbered("n", i), Numbered("2001:db8:0:1::", i + 1), start);
  EXPECT_TRUE(v6.Blocked("fresh", "2001:db8:0:1::ffff", start));
  EXPECT_FALSE(v6.Blocked("fresh", "2001:db8:0:2::1", start));
}

TEST(SignInTries, AtTwiceTheBoundNoNewNameIsCountedUntilCountsExpire) {
  SignInTries tries(20);
  const auto start = SignInTries::Clock::now();
  // Many addresses with a few counts each: beyond the bound they may go on, up to twice it.
  for (int i = 0; i < 40; ++i) tries.Failed(Numbered("n", i), Numbered("10.0.", i / 2) + ".1", start);
  EXPECT_EQ(tries.Entries(), 40u);
  EXPECT_TRUE(tries.Blocked("fresh", "10.9.9.9", start + seconds(1)));
  EXPECT_FALSE(tries.Blocked("n0", "10.0.0.1", start + seconds(1)));
  EXPECT_FALSE(tries.Blocked("fresh", "10.9.9.9", start + minutes(16)));
}

}  // namespace

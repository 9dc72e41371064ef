// Random texts: their length, and every character of the alphabet and nothing else.
#include "platform/random_text.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

TEST(RandomText, DrawsEveryCharacterOfTheAlphabetAndNoOther) {
  EXPECT_EQ(RandomText("ab", 0), "");
  const std::string text = RandomText("xyz", 600);
  ASSERT_EQ(text.size(), 600u);
  // Each of three characters missing from 600 draws has a chance of about 10^-105.
  EXPECT_EQ(std::set<char>(text.begin(), text.end()), (std::set<char>{'x', 'y', 'z'}));
  EXPECT_EQ(RandomText("7", 3), "777");
}

}  // namespace
}  // namespace qv

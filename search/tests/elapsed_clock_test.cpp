#include "search/elapsed_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace ninefold {
namespace {

// Feeds the clock `count` changes of the time-of-day text.
void countSeconds(ElapsedClock& clock, int count) {
  static int serial = 0;
  for (int i = 0; i < count; ++i) clock.advanceClock(std::to_string(++serial));
}

TEST(ElapsedClock, FirstTickCountsOneSecondWhateverTheTime) {
  ElapsedClock clock;
  EXPECT_TRUE(clock.advanceClock("14:03:27"));
  EXPECT_EQ(clock.elapsedText(), "00:00:01");
}

TEST(ElapsedClock, CountsOnlyChangesOfTheTimeText) {
  ElapsedClock clock;
  clock.advanceClock("14:03:27");
  EXPECT_FALSE(clock.advanceClock("14:03:27"));
  EXPECT_FALSE(clock.advanceClock("14:03:27"));
  EXPECT_EQ(clock.elapsedText(), "00:00:01");

  // A pause of many seconds between two ticks is still one change.
  EXPECT_TRUE(clock.advanceClock("14:09:50"));
  EXPECT_EQ(clock.elapsedText(), "00:00:02")
      << "the clock counts changes of the time text, not the time that passed";

  // Midnight, or a clock set back, is just another change.
  EXPECT_TRUE(clock.advanceClock("00:00:00"));
  EXPECT_EQ(clock.elapsedText(), "00:00:03");
}

TEST(ElapsedClock, CarriesAndPadsEachField) {
  struct Case {
    int seconds;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {59, "00:00:59", "00:01:00"},
      {9 * 60 + 59, "00:09:59", "00:10:00"},
      {59 * 60 + 59, "00:59:59", "01:00:00"},
      {9 * 3600 + 59 * 60 + 59, "09:59:59", "10:00:00"},
      {23 * 3600 + 59 * 60 + 59, "23:59:59", "24:00:00"},
      {99 * 3600 + 59 * 60 + 59, "99:59:59", "100:00:00"},
  };
  for (const Case& c : cases) {
    ElapsedClock clock;
    countSeconds(clock, c.seconds);
    EXPECT_EQ(clock.elapsedText(), c.before);
    countSeconds(clock, 1);
    EXPECT_EQ(clock.elapsedText(), c.after);
  }
}

}  // namespace
}  // namespace ninefold

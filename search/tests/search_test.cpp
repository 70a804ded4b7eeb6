#include "search/search.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "arithmetic/expression_check.h"

namespace ninefold {
namespace {

// Keeps just the latest text of each display, but the whole history of colours and lines, since
// the tests check the order of colours and the number of hits.
class RecordingDisplays : public SearchDisplays {
 public:
  void setExpressionText(std::string_view text) override { expression = text; }
  void setAttemptsText(std::string_view text) override { attempts = text; }
  void setHitsText(std::string_view text) override { hits = text; }
  void setElapsedText(std::string_view text) override { elapsed = text; }
  std::string_view targetText() override { return target; }
  void setListColour(std::uint32_t colour) override { colours.push_back(colour); }
  void addListLine(std::string_view line) override { lines.emplace_back(line); }

  std::string expression = "_", attempts = "0", hits = "0", elapsed = "00:00:00", target = "100";
  std::vector<std::uint32_t> colours;
  std::vector<std::string> lines;
};

class SettableTime : public TimeOfDaySource {
 public:
  // The time stands still until a test sets it, so later ticks count no further second.
  std::string timeOfDayText() override { return now; }
  std::string now = "12:00:00";
};

// Plays back a script of draws; an empty script falls back to a seeded
// generator, so ticks can go on after the scripted ones.
class ScriptedRandom : public RandomSource {
 public:
  // Leaves the script alone: every attempt reseeds before drawing, and the queued draws must
  // survive that.
  void reseed() override { ++reseeds; }
  int draw(int n) override {
    if (script.empty()) return fallback.draw(n);
    const int value = script.front();
    script.pop_front();
    // A negative entry stands for a failing draw; it is already removed, so the next draw goes on
    // behind it.
    if (value < 0) throw std::runtime_error("draw failed");
    return value;
  }

  // The draws that build `expression`, a digit draw then a sign draw per place.
  void play(std::string_view expression) {
    // The same order as the search's table of signs, so a position here is the roll: '/' gives 2.
    const std::string signs = "+-/*";
    for (std::size_t i = 0; i < expression.size(); ++i) {
      const char c = expression[i];
      // Even positions hold digits, and the search adds 1 to a digit roll, so '8' is queued as 7.
      script.push_back(i % 2 == 0 ? c - '1' : static_cast<int>(signs.find(c)));
    }
  }

  std::deque<int> script;
  int reseeds = 0;
  CounterSeededRandom fallback{[] { return 1234u; }};
};

class SearchTick : public ::testing::Test {
 protected:
  RecordingDisplays displays;
  SettableTime time;
  ScriptedRandom random;
  // Declared last because it keeps references to the three members above, which are thus built
  // before it and outlive it.
  Search search{displays, time, random};
};

TEST_F(SearchTick, EachTickDrawsAWellFormedExpressionAndCountsNineAttempts) {
  // Each reseed takes the next number, 0, 1, 2 and so on, so the ticks run on different seeds.
  CounterSeededRandom real([n = 0u]() mutable { return n++; });
  Search realSearch{displays, time, real};
  for (int tick = 1; tick <= 500; ++tick) {
    realSearch.runTick();
    ASSERT_EQ(expressionFault(displays.expression), std::nullopt) << displays.expression;
    ASSERT_EQ(displays.attempts, std::to_string(9 * tick))
        << "the attempts count goes up by one for every digit placed";
  }
}

TEST_F(SearchTick, AHitAddsItsLineFlashesTheListAndCountsOne) {
  random.play("1+2+3+4+5+6+7+8*9");
  search.runTick();
  EXPECT_EQ(displays.expression, "1+2+3+4+5+6+7+8*9");
  EXPECT_EQ(displays.lines, std::vector<std::string>{"1+2+3+4+5+6+7+8*9 __ 00:00:01"});
  EXPECT_EQ(displays.hits, "1");
  // Each attempt first sets the normal colour, so a hit shows as two entries and a miss as one.
  EXPECT_EQ(displays.colours, (std::vector<std::uint32_t>{listNormalColour, listHitColour}));
  EXPECT_FALSE(search.attemptPhase);

  random.play("9-8-7-6-5-4-3-2-1");  // a miss: the list turns back
  search.runTick();
  EXPECT_EQ(displays.colours.back(), listNormalColour);
  EXPECT_EQ(displays.lines.size(), 1u);
  EXPECT_EQ(displays.hits, "1");
}

TEST_F(SearchTick, HitsCarryTheElapsedTextOfTheirTick) {
  displays.target = "-27";
  random.play("9-8-7-6-5-4-3-2-1");
  random.play("9-8-7-6-5-4-3-2-1");
  search.runTick();
  search.runTick();  // same second: same elapsed text, a second line all the same
  time.now = "12:00:01";
  random.play("9-8-7-6-5-4-3-2-1");
  search.runTick();
  EXPECT_EQ(displays.lines, (std::vector<std::string>{"9-8-7-6-5-4-3-2-1 __ 00:00:01",
                                                      "9-8-7-6-5-4-3-2-1 __ 00:00:01",
                                                      "9-8-7-6-5-4-3-2-1 __ 00:00:02"}));
  EXPECT_EQ(displays.hits, "3");
  EXPECT_EQ(displays.elapsed, "00:00:02");
}

// The target is compared as text, byte for byte, with the number text.
TEST_F(SearchTick, OnlyTheExactNumberTextMatches) {
  struct Case {
    const char* expression;
    const char* target;
    bool hit;
  };
  const Case cases[] = {
      {"1+2+3+4+5+6+7+8*9", "100", true},
      {"1+2+3+4+5+6+7+8*9", " 100", false},
      {"1+2+3+4+5+6+7+8*9", "100 ", false},
      {"1+2+3+4+5+6+7+8*9", "+100", false},
      {"1+2+3+4+5+6+7+8*9", "0100", false},
      {"1+2+3+4+5+6+7+8*9", "100.0", false},
      {"1+2+3+4+5+6+7+8*9", "1E2", false},
      {"1+2+3+4+5+6+7+8*9", "", false},
      {"1/3*2+4+5+6+7+8+9", "39.1666666666667", true},
      {"1/3*2+4+5+6+7+8+9", "39,1666666666667", false},
      {"1/3*2+4+5+6+7+8+9", "39.16666666666670", false},
      {"1/2/3/4/5/6/7/8/9", "2.7557319223986E-6", true},
      {"1/2/3/4/5/6/7/8/9", "2.7557319223986e-6", false},
      {"1/2/3/4/5/6/7/8/9", "0.0000027557319223986", false},
  };
  for (const Case& c : cases) {
    RecordingDisplays fresh;
    fresh.target = c.target;
    ScriptedRandom draws;
    draws.play(c.expression);
    Search s{fresh, time, draws};
    s.runTick();
    EXPECT_EQ(fresh.lines.size(), c.hit ? 1u : 0u)
        << c.expression << " vs '" << c.target
        << "': the target matches only the exact bytes of the result text";
  }
}

TEST_F(SearchTick, ATargetChangedBetweenTicksIsUsedFromTheNextAttempt) {
  random.play("1+2+3+4+5+6+7+8*9");
  search.runTick();
  // The search asks for the target after each evaluation and keeps no copy, so 100 now misses and
  // -27 hits.
  displays.target = "-27";
  random.play("1+2+3+4+5+6+7+8*9");
  random.play("9-8-7-6-5-4-3-2-1");
  search.runTick();
  search.runTick();
  EXPECT_EQ(displays.lines, (std::vector<std::string>{"1+2+3+4+5+6+7+8*9 __ 00:00:01",
                                                      "9-8-7-6-5-4-3-2-1 __ 00:00:01"}));
}

// A digit drawn twice is drawn again from the same sequence, not reseeded.
TEST_F(SearchTick, RedrawsAPlacedDigitWithoutReseeding) {
  //               5 +  5, 5 again  2 -   1 -   3 /   4 *   6 +   7 -   8 /   9
  random.script = {4, 0, 4, 4, 1, 1, 0, 1, 2, 2, 3, 3, 5, 0, 6, 1, 7, 2, 8};
  // Seventeen draws build an expression; the script has 19 because the two extra 4s, both digit 5,
  // are rejected.
  search.runAttempt();
  EXPECT_EQ(displays.expression, "5+2-1-3/4*6+7-8/9");
  EXPECT_EQ(random.reseeds, 1);
}

// A failure part-way leaves digits marked and the phase at 1; the next
// attempt must still start from nine empty slots, or its draws never end.
TEST_F(SearchTick, AnAttemptCutShortDoesNotBlockTheNext) {
  // Digits 1 to 8 are placed, each followed by a plus, and then -1 makes the ninth digit's draw
  // throw.
  random.script = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, -1};
  EXPECT_THROW(search.runAttempt(), std::runtime_error);
  EXPECT_TRUE(search.attemptPhase);

  random.play("9-8-7-6-5-4-3-2-1");
  search.runAttempt();
  EXPECT_EQ(displays.expression, "9-8-7-6-5-4-3-2-1");
  EXPECT_FALSE(search.attemptPhase);
}

TEST_F(SearchTick, CountsGoOnPastTheRangeOfThirtyTwoBits) {
  // Nine digits take the attempts from 2147483646 to 2147483655, and the hit takes the hits one
  // past the signed 32-bit maximum.
  search.attemptsCount = 2147483646;
  search.hitsCount = 2147483647;
  random.play("1+2+3+4+5+6+7+8*9");
  search.runAttempt();
  EXPECT_EQ(displays.attempts, "2147483655");
  EXPECT_EQ(displays.hits, "2147483648");
}

TEST_F(SearchTick, TheClockRunsBeforeTheAttemptOnlyWhenTheTimeTextChanges) {
  random.play("1+2+3+4+5+6+7+8*9");
  search.runTick();
  EXPECT_EQ(displays.elapsed, "00:00:01");
  // A marker no clock step would write: it survives only if the second tick, whose draws come from
  // the fallback, sets no elapsed text.
  displays.elapsed = "untouched";
  search.runTick();
  EXPECT_EQ(displays.elapsed, "untouched");
}

}  // namespace
}  // namespace ninefold

#pragma once
// The search itself: every timer tick runs the clock step, then one random
// attempt. The search keeps its state here and shows it through the
// displays, which the window binds to its controls (tests use stand-ins).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "arithmetic/evaluator.h"
#include "search/elapsed_clock.h"
#include "search/random_source.h"

namespace ninefold {

// Background colours of the list of hits, in the Windows colour encoding
// (red in the low byte): light steel blue normally, salmon for one tick
// after a hit.
inline constexpr std::uint32_t listNormalColour =
    13282948;                                            // 0xCAAE84: red 132, green 174, blue 202
inline constexpr std::uint32_t listHitColour = 9610488;  // 0x92A4F8

inline constexpr std::string_view hitSeparator = " __ ";

class SearchDisplays {
 public:
  virtual ~SearchDisplays() = default;
  virtual void setExpressionText(std::string_view text) = 0;  // st1
  virtual void setAttemptsText(std::string_view text) = 0;    // varr
  virtual void setHitsText(std::string_view text) = 0;        // naideno
  virtual void setElapsedText(std::string_view text) = 0;     // tictac
  virtual std::string_view targetText() = 0;                  // numb
  virtual void setListColour(std::uint32_t colour) = 0;       // st2
  virtual void addListLine(std::string_view line) = 0;        // st2
};

class TimeOfDaySource {
 public:
  virtual ~TimeOfDaySource() = default;
  // The local time of day as text, to the second.
  virtual std::string timeOfDayText() = 0;
};

class Search {
 public:
  Search(SearchDisplays& displays, TimeOfDaySource& timeOfDay, RandomSource& random);

  // One timer tick: the clock step first, so that a hit carries the elapsed
  // text as this tick left it, then one attempt.
  void runTick();
  void advanceClock();
  void runAttempt();

  void setDecimalSeparator(char separator) { evaluator.setDecimalSeparator(separator); }

  // The state of the run. It lives in members, not in locals, because it
  // lasts from one tick to the next for the whole run, and tests read it
  // between ticks; some of it only the search itself ever reads.

  // The counts are kept 64 bits wide, so a very long run keeps counting
  // correctly instead of wrapping to negative. The attempts count goes up by
  // one for every digit placed, nine per attempt.
  std::int64_t attemptsCount = 0;
  std::int64_t hitsCount = 0;

  // Slot k (1..9) holds the digit placed at position k; 0 means empty.
  std::array<std::int32_t, 10> usedDigits{};
  // Whether an attempt is under way (phase 1) or the slots are to be
  // cleared before the next one (phase 0): nothing needs more than the two.
  bool attemptPhase = false;
  int digitRoll = 0;
  int digit = 0;
  int signRoll = 0;
  char sign = '+';

  Evaluator evaluator;
  ElapsedClock clock;

 private:
  using Expression = std::array<char, Evaluator::slotCount>;

  Expression drawExpression();
  int drawUnusedDigit();
  bool isUsed(int candidate) const;
  void recordHit(std::string_view expression);

  SearchDisplays& displays_;
  TimeOfDaySource& timeOfDay_;
  RandomSource& random_;
};

}  // namespace ninefold

#pragma once
// The elapsed-time clock. It does not subtract a start time: at every tick
// it reads the time of day as text and counts one second whenever that text
// differs from the one it saw at its last count.

#include <cstdint>
#include <string>
#include <string_view>

namespace ninefold {

class ElapsedClock {
 public:
  // One clock step with the time of day read at this tick. Returns whether
  // the clock counted a second (and so has a new elapsed text).
  bool advanceClock(std::string_view timeOfDay);

  // hours:mins:secs, each with a leading "0" while below 10.
  std::string elapsedText() const;

  // The clock's state, in members: the time of day it saw last and the
  // count carry over from one tick to the next.
  std::string timeNow;
  std::string timePrev;  // empty at start, so the first tick always counts
  std::int32_t secs = 0;
  std::int32_t mins = 0;
  std::int32_t hours = 0;  // grows past 24 and never wraps
  std::string_view secsPad;
  std::string_view minsPad;
  std::string_view hoursPad;
};

}  // namespace ninefold

/*
 * Carries each counted second into minutes and hours, then renews the pads that elapsedText puts
 * before the numbers.
 */
#include "search/elapsed_clock.h"

namespace ninefold {
namespace {

std::string_view padFor(std::int32_t field) { return field < 10 ? "0" : ""; }

}  // namespace

bool ElapsedClock::advanceClock(std::string_view timeOfDay) {
  timeNow.assign(timeOfDay);
  if (timeNow == timePrev) return false;

  timePrev = timeNow;
  ++secs;
  if (secs == 60) {
    secs = 0;
    ++mins;
  }
  // Comes after the seconds carry, so 00:59:59 becomes 01:00:00 in one step.
  if (mins == 60) {
    mins = 0;
    ++hours;
  }
  secsPad = padFor(secs);
  minsPad = padFor(mins);
  hoursPad = padFor(hours);
  return true;
}

// Before the first count the pads are empty, giving 0:0:0.
std::string ElapsedClock::elapsedText() const {
  std::string text;
  text.reserve(16);
  text.append(hoursPad).append(std::to_string(hours)).append(":");
  text.append(minsPad).append(std::to_string(mins)).append(":");
  text.append(secsPad).append(std::to_string(secs));
  return text;
}

}  // namespace ninefold

#pragma once
// Waiting for something the program does, with a timeout instead of a
// fixed sleep.

#include <chrono>
#include <thread>

namespace ninefold::e2e {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Calls `done` until it returns true (then true) or `timeout` has passed
// (then false); `done` is tried once more at the deadline.
template <typename Done>
bool waitUntil(Done&& done, milliseconds timeout, milliseconds interval = milliseconds(20)) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

// True when `happened` stayed false for the whole of `period`.
template <typename Happened>
bool staysFalse(Happened&& happened, milliseconds period,
                milliseconds interval = milliseconds(20)) {
  return !waitUntil(happened, period, interval);
}

inline void pause(milliseconds period) { std::this_thread::sleep_for(period); }

}  // namespace ninefold::e2e

#pragma once
// When a window paints the damage gathered in it. Labels change at every
// tick of a search, a hundred times a second, and a repaint costs several
// times the tick itself under Wine; no one sees more than a few dozen
// pictures a second, so damage is painted at most once per interval.
//
// Something must wake the program for each paint. While a timer of the form
// ticks at least once per interval (a carrier), its ticks do: the window
// paints after the tick on which a paint falls due, on a grid of the
// interval, so that ticks a little early or late keep 25 paints a second.
// Otherwise the window's own damage timer does, running while there is
// damage to paint. A timer of its own during a search would wake the
// program 25 more times a second, which under Wine costs about as much as
// the painting.
//
//   event                      carried (a carrier runs)     not carried
//   damage gathered            wait for a tick              start the damage timer
//                                                           (unless it runs)
//   a carrier ticks            paint if due, then the next  -
//                              due time on the grid
//   the damage timer fires     stop it: ticks paint         paint; with no damage
//                                                           left, stop it
//   the last carrier stops     -                            damage left: start the
//                                                           damage timer

#include <cstdint>

namespace widgets {

class DamagePacing {
 public:
  static constexpr std::uint32_t intervalMs = 40;

  // Whether a timer of this interval ticks often enough to carry paints.
  static bool carries(unsigned timerIntervalMs) { return timerIntervalMs <= intervalMs; }

  void carrierStarted() { ++carriers_; }
  // Returns whether the damage timer must start, for damage left unpainted.
  [[nodiscard]] bool carrierStopped(bool damageLeft);

  // Returns whether the damage timer must start.
  [[nodiscard]] bool damageGathered();

  // A carrier ticked at nowMs (a millisecond count that may wrap) with
  // damage waiting: returns whether to paint it now.
  [[nodiscard]] bool carrierTicked(std::uint32_t nowMs);

  enum class DamageTimer { paint, stop };
  // The damage timer fired.
  [[nodiscard]] DamageTimer damageTimerFired(bool damageLeft);

  // The system refused the damage timer: the caller paints at once.
  void damageTimerRefused() { damageTimerRunning_ = false; }

  bool carried() const { return carriers_ > 0; }

 private:
  int carriers_ = 0;
  bool damageTimerRunning_ = false;
  bool dueKnown_ = false;  // no paint carried yet: the first tick paints
  std::uint32_t dueMs_ = 0;
};

}  // namespace widgets

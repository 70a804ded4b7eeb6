#include "widgets/damage_pacing.h"

namespace widgets {
namespace {

// A tick this much before the due time paints: ticks wander by a count or
// two of the system's clock, and waiting for the next tick would make that
// paint a whole tick late.
constexpr std::int32_t toleranceMs = 2;

// a - b as a signed span, right across the wrap of a millisecond count.
std::int32_t msAfter(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b); }

}  // namespace

bool DamagePacing::carrierStopped(bool damageLeft) {
  if (carriers_ > 0) --carriers_;
  if (carried()) return false;
  dueKnown_ = false;  // a due time from long ago would hold back the next carrier's paints
  if (!damageLeft || damageTimerRunning_) return false;
  damageTimerRunning_ = true;
  return true;
}

bool DamagePacing::damageGathered() {
  if (carried() || damageTimerRunning_) return false;
  damageTimerRunning_ = true;
  return true;
}

bool DamagePacing::carrierTicked(std::uint32_t nowMs) {
  if (dueKnown_ && msAfter(nowMs, dueMs_) < -toleranceMs) return false;
  // The next paint falls one interval after this one was due; a tick that
  // came later than that (the program was kept from running) starts the
  // grid again from now.
  dueMs_ = dueKnown_ ? dueMs_ + intervalMs : nowMs + intervalMs;
  if (msAfter(dueMs_, nowMs) <= 0) dueMs_ = nowMs + intervalMs;
  dueKnown_ = true;
  return true;
}

DamagePacing::DamageTimer DamagePacing::damageTimerFired(bool damageLeft) {
  if (carried() || !damageLeft) {
    damageTimerRunning_ = false;
    return DamageTimer::stop;
  }
  return DamageTimer::paint;
}

}  // namespace widgets

/*
 * Carries the enabled state to a peer that exists only after realize; until then setEnabled just
 * records it, and realize starts the peer if needed.
 */
#include "widgets/timer.h"

#include "widgets/errors.h"

namespace widgets {

void TTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!peer_) return;
  if (enabled_) {
    startPeer();
  } else {
    peer_->stop();
  }
}

void TTimer::startPeer() {
  if (!peer_->start(interval_)) throw OutOfResourcesError("Not enough timers available");
}

void TTimer::tick() {
  // Drops a tick that arrives after disabling.
  if (enabled_ && OnTimer) OnTimer(*this);
}

void TTimer::realize(Platform& platform, TForm& owner) {
  peer_ = platform.createTimerPeer(*this, owner);
  if (enabled_) startPeer();
}

}  // namespace widgets

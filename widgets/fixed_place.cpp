#include "widgets/fixed_place.h"

#include <algorithm>

namespace widgets {

FixedPlace::Answer FixedPlace::answer(const Rect& bounds, const Change& change,
                                      std::uint32_t nowMs) {
  // The manager moving a window that followed another size lets it go
  // (floating it again from tiled, with the size it had there: Wine asks
  // managers to keep a window without a sizing frame at its size), and the
  // form's size comes back with its place.
  const bool resizes = change.resizes || (otherSizeFollowed_ && change.moves);
  Rect kept = change.rect;
  if (change.moves) kept = kept.offset(bounds.left - kept.left, bounds.top - kept.top);
  if (resizes) {
    kept.right = kept.left + bounds.width();
    kept.bottom = kept.top + bounds.height();
  }
  if (kept == change.rect) {
    if (resizes) otherSizeFollowed_ = false;
    return {.rect = kept, .resizes = resizes};
  }
  // Only a change that resizes, or one that lets go of another size, gives
  // the window another size: otherwise (SWP_NOSIZE) the rectangle's size may
  // be anything.
  const bool otherSize =
      resizes && (change.rect.width() != bounds.width() || change.rect.height() != bounds.height());
  quietSinceMs_ = nowMs;
  heldOffAtMs_.reset();
  const bool insisting = lastRestated_ && lastRestated_->refused == change.rect &&
                         lastRestated_->atMs && nowMs - *lastRestated_->atMs < insistingWithinMs;
  if (insisting) {
    // Another size is a state of the manager's (maximised, tiled, the
    // whole screen): it lets the window go itself, and asking again would
    // only shrink the window on the system's side for a moment each time.
    if (otherSize) {
      quietRestatementsMade_ = quietRestatementsMs.size();
      otherSizeFollowed_ = true;
    }
    return {.rect = change.rect, .resizes = resizes, .followed = true};
  }
  if (resizes) otherSizeFollowed_ = false;
  quietRestatementsMade_ = 0;
  restateAtOnce_ = otherSize || !change.underPointer;
  lastRestated_ = Restated{.refused = change.rect, .atMs = std::nullopt};
  return {.rect = kept, .resizes = resizes, .refused = true};
}

std::optional<std::uint32_t> FixedPlace::untilQuietRestatement(std::uint32_t nowMs) const {
  if (quietRestatementsMade_ == quietRestatementsMs.size()) return std::nullopt;
  const std::uint32_t quiet = nowMs - quietSinceMs_;
  const std::uint32_t wanted = quietRestatementsMade_ == 0 && restateAtOnce_
                                   ? 0
                                   : quietRestatementsMs[quietRestatementsMade_];
  std::uint32_t until = quiet < wanted ? wanted - quiet : 0;
  if (heldOffAtMs_) {
    const std::uint32_t sinceHeldOff = nowMs - *heldOffAtMs_;
    if (sinceHeldOff < dragKeysPollMs) until = std::max(until, dragKeysPollMs - sinceHeldOff);
  }
  return until;
}

bool FixedPlace::takeQuietRestatement(std::uint32_t nowMs, bool dragKeysHeld) {
  if (untilQuietRestatement(nowMs) != 0u) return false;
  if (dragKeysHeld) {
    heldOffAtMs_ = nowMs;
    return false;
  }
  heldOffAtMs_.reset();
  ++quietRestatementsMade_;
  quietSinceMs_ = nowMs;
  lastRestated_->atMs = nowMs;
  return true;
}

}  // namespace widgets

#include "widgets/fixed_place.h"

namespace widgets {

FixedPlace::Answer FixedPlace::answer(const Rect& bounds, const Change& change,
                                      std::uint32_t nowMs) {
  Rect kept = change.rect;
  if (change.moves) kept = kept.offset(bounds.left - kept.left, bounds.top - kept.top);
  if (change.resizes) {
    kept.right = kept.left + bounds.width();
    kept.bottom = kept.top + bounds.height();
  }
  Answer answer{kept, kept != change.rect, false};
  if (!answer.refused) return answer;
  const bool insisting = lastRestated_ && lastRestated_->refused == change.rect &&
                         nowMs - lastRestated_->atMs < insistingWithinMs;
  if (!insisting) {
    answer.restate = true;
    lastRestated_ = Restated{change.rect, nowMs};
  }
  return answer;
}

}  // namespace widgets

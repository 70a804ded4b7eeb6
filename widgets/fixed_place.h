#pragma once
// A form's window stays where the form's bounds put it and as large as
// they make it: a move or a resize that anyone but the form asks for (a
// window manager, the user dragging it with Alt held) is turned into
// none. The form's own changes of its bounds go through as asked.
//
// Some window managers move or resize the window first and only then tell
// it (Openbox does, for Alt+drag and for the requests of other programs):
// by the time the change is refused the window already stands elsewhere,
// so its place is stated to the windowing system once more and the window
// manager puts it back. A window manager that answers that by moving it
// away again at once insists: the window is left where it put it rather
// than fought over.

#include <cstdint>
#include <optional>

#include "widgets/types.h"

namespace widgets {

class FixedPlace {
 public:
  // A change of the window's place or size that the system announces:
  // the rectangle it would give the window, and whether it would move it
  // and whether it would resize it at all.
  struct Change {
    Rect rect;
    bool moves = false;
    bool resizes = false;
  };

  struct Answer {
    Rect rect;             // what the window gets: `bounds` where it was asked otherwise
    bool refused = false;  // the change asked for another place or size
    bool restate = false;  // state the window's place to the windowing system again
  };

  // Within this time after a restatement, the same refused change again is
  // the window manager insisting.
  static constexpr std::uint32_t insistingWithinMs = 1000;

  // `nowMs`: a millisecond clock (it may wrap).
  Answer answer(const Rect& bounds, const Change& change, std::uint32_t nowMs);

 private:
  struct Restated {
    Rect refused;
    std::uint32_t atMs;
  };
  std::optional<Restated> lastRestated_;
};

}  // namespace widgets

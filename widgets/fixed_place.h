#pragma once
// A form's window stays where the form's bounds put it and as large as
// they make it, wherever the window manager lets it: a move or a resize
// that anyone but the form asks for (a window manager, the user dragging
// it with Alt held) is turned into none. The form's own changes of its
// bounds go through as asked.
//
// Window managers move or resize the window first and only then tell it,
// so by the time a change is refused the window already stands elsewhere.
// Once the manager has been quiet for a while the window's place is
// stated to the windowing system again, and most managers put it back
// (Openbox and IceWM, metacity and xfwm4 once the user lets go of a drag).
// At once, unless the window has only moved and the pointer lies on its
// new place: then the user may be dragging it, the drag goes on meanwhile,
// and jwm, told a place during a drag, ends the drag and loses the next
// click.
//
// A manager that answers the restatement with the same change again
// insists (metacity while the user holds a drag still, a maximised or
// tiled window, a manager that places every window itself). The window
// then follows it, so that where it is shown and where the system has it
// agree and every click lands where it is aimed. Where it insists on
// another place only, the place is stated again after longer quiet times,
// so the window goes back when the manager lets it; another size is a state
// of the manager's (maximised, tiled) that it ends itself, giving the
// window its place back. The manager is never fought in a loop.
//
// What each event does (answer, takeQuietRestatement):
//
//   event                  when                        answer   then
//   ---------------------  --------------------------  -------  ------------------------------
//   a change the bounds    (the form's own)            through  nothing else changes
//   give
//   a change the bounds    the last one refused,       follow   another size: no restatements
//   refuse                 within insistingWithinMs             left, and the manager's next
//                          of the last restatement              move brings the form's size
//                          since its refusal                    back; a place only: the next
//                                                               one put off
//   a change the bounds    otherwise (the same one     refuse   restatements from the first: at
//   refuse                 told twice before any                once for another size or a move
//                          restatement included)                away from the pointer, else
//                                                               after the first quiet time
//   quiet for the time     a restatement due           restate  insisting counted from now; the
//   due                                                         next quiet time, until none is
//                                                               left
//   quiet for the time     the user holds a drag key   (none)   looked at again after
//   due                    or button                            dragKeysPollMs
//
// Another size is only that of a change that resizes (a move without
// one, SWP_NOSIZE, may carry any size), in either direction, or of the
// move that lets go of a size followed; a change is the same as the last
// refused when its rectangle is. A manager insists only by answering a
// restatement: a refusal itself reaches no manager (Wine tells the X
// server nothing of it), and i3 tells of one change twice, in a real and a
// synthetic notice, which may come one by one.

#include <array>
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
    bool underPointer = false;  // the pointer lies on `rect`
  };

  struct Answer {
    Rect rect;              // what the window gets
    bool resizes = false;   // `rect` gives the window its size, even where the change would not
    bool refused = false;   // `bounds` in place of the other place or size asked for
    bool followed = false;  // the window manager insisted: the window takes its change
  };

  // Within this time after a restatement, the same refused change again is
  // the window manager insisting.
  static constexpr std::uint32_t insistingWithinMs = 1000;
  // After a change refused or followed, the place is stated again when the
  // window manager has been quiet this long, and again after each further
  // quiet time (a drag held still keeps the manager deaf to the first).
  // After another size or a move away from the pointer, the first comes at
  // once.
  static constexpr std::array<std::uint32_t, 3> quietRestatementsMs{150, 800, 3000};

  // A drag may go on held still for any time, and jwm, told a place during
  // a drag, ends it and loses the next click: a quiet restatement waits
  // while the user holds a key or button that window managers drag with,
  // looked at again after this long.
  static constexpr std::uint32_t dragKeysPollMs = 50;

  // `nowMs`: a millisecond clock (it may wrap).
  Answer answer(const Rect& bounds, const Change& change, std::uint32_t nowMs);

  // How long until the next quiet restatement is due; none when none is.
  std::optional<std::uint32_t> untilQuietRestatement(std::uint32_t nowMs) const;
  // True when a quiet restatement is due at `nowMs`: it is then counted as
  // made, and the caller makes it. `dragKeysHeld`: the user holds Alt, a
  // Windows key or a mouse button.
  bool takeQuietRestatement(std::uint32_t nowMs, bool dragKeysHeld = false);

 private:
  // The last place the window manager gave the window that was refused,
  // and when the window's own place was last stated against it, if it was.
  struct Restated {
    Rect refused;
    std::optional<std::uint32_t> atMs;
  };
  std::optional<Restated> lastRestated_;
  std::uint32_t quietSinceMs_ = 0;  // the window manager's last change
  std::size_t quietRestatementsMade_ = quietRestatementsMs.size();
  bool otherSizeFollowed_ = false;            // the window has a size the manager insisted on
  bool restateAtOnce_ = false;                // the first: the last change refused was no drag
  std::optional<std::uint32_t> heldOffAtMs_;  // a restatement put off for held drag keys
};

}  // namespace widgets

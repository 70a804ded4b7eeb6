#pragma once
// Ninefold's window as a user meets it: what it shows and what the pointer
// and the keyboard do to it. Positions are window coordinates, from where
// the window is shown; every wait polls with a timeout.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <string_view>
#include <vector>

#include "e2e/rig/image.h"
#include "e2e/rig/polling.h"
#include "e2e/rig/rig.h"
#include "e2e/rig/user_input.h"
#include "e2e/rig/window_layout.h"
#include "e2e/rig/x_windows.h"

namespace ninefold::e2e {

class NinefoldWindow {
 public:
  NinefoldWindow(Rig& rig, pid_t pid, Window window) : rig_(rig), pid_(pid), window_(window) {}

  Window id() const { return window_; }

  // Where the window's top-left corner shows on the screen: where the
  // program puts it, unless a window manager has put it elsewhere and the
  // test says so.
  Point origin() const { return origin_; }
  void shownAt(Point screenOrigin) { origin_ = screenOrigin; }

  Image shot(Rect windowArea) const;
  Image shotOfWindow() const;
  // Wine maps the window before the program has drawn it (and before the
  // activation cuts it to 400 pixels): true once the picture stays put.
  bool waitUntilSteady(milliseconds timeout) const;
  bool waitForChange(Rect windowArea, const Image& before, milliseconds timeout) const;
  // What `windowArea` shows once it differs from `before` and has stopped
  // changing (the program may draw a control in more than one step).
  std::optional<Image> settledChange(Rect windowArea, const Image& before,
                                     milliseconds timeout) const;

  void pointAt(Point windowPoint);
  void parkPointer();  // off the window, where no hint can show
  void pressOn(Rect control, MouseButton button = MouseButton::left);
  void clickOn(Rect control, MouseButton button = MouseButton::left);  // then parks the pointer

  // Gives the main window the X focus, once, so that keys reach the program.
  void focusForKeys();
  bool targetEditorShown() const;
  // Clicks the target, waits for its editor, types `text` and presses Enter:
  // false if the editor did not open or did not close.
  bool enterTarget(std::string_view text);
  bool startSearch();  // clicks Start: false if the attempts count does not move

  std::vector<TopLevelWindow> messageBoxes() const;  // titled "Ninefold", beside the main window
  std::vector<TopLevelWindow> hints() const { return popupWindowsOf(rig_.display(), pid_); }

 private:
  Rig& rig_;
  pid_t pid_;
  Window window_;
  Point origin_ = layout::windowOrigin;
  bool focused_ = false;
};

}  // namespace ninefold::e2e

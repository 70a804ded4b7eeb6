#pragma once
// Real X input events through the XTest extension, as xdotool sends them:
// the pointer, the three mouse buttons and the keyboard. Positions are
// screen coordinates.

#include <X11/Xlib.h>

#include <initializer_list>
#include <string_view>

#include "e2e/rig/geometry.h"

namespace ninefold::e2e {

enum class MouseButton : unsigned int { left = 1, middle = 2, right = 3 };

class UserInput {
 public:
  explicit UserInput(Display* display);  // throws std::runtime_error without XTest

  void moveTo(Point screen);
  void press(MouseButton button);
  void release(MouseButton button);
  void click(MouseButton button);

  void pressKey(KeySym key);  // and hold it (Alt while dragging, say)
  void releaseKey(KeySym key);
  void tapKey(KeySym key);
  void tapKeyWith(KeySym modifier, KeySym key);  // e.g. Alt_L with F4
  void tapKeyWith(std::initializer_list<KeySym> modifiers, KeySym key);
  void typeText(std::string_view text);  // digits, small letters, - . , / and space

  // Gives the X keyboard focus to `window`. Wine never sets the X focus
  // itself (it stays PointerRoot without a window manager); once the main
  // window has it, keys reach whatever has the Windows focus, a message
  // box's button included.
  void focus(Window window);

 private:
  void keyEvent(KeySym key, bool down);
  void flushEvent();

  Display* display_;
};

}  // namespace ninefold::e2e

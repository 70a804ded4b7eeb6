/*
 * Turns pointer, button, key and text actions into XTest events, which the server handles like
 * input from real devices. Text goes character by character through keysyms to key taps, and the
 * key functions all end in keyEvent. Each event is flushed and followed by a pause before the next
 * one, so calls block briefly and events arrive in call order.
 */
#include "e2e/rig/user_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "e2e/rig/polling.h"

namespace ninefold::e2e {
namespace {

// A person's events are milliseconds apart; Wine reads its X queue in its
// own time, and a little spacing keeps press and release distinct events.
constexpr milliseconds eventSpacing{15};

// Only characters that need no Shift on the keyboard: a shifted one would
// need the modifier's state tracked as well.
KeySym keySymFor(char character) {
  switch (character) {
    case '-': return XK_minus;
    case '.': return XK_period;
    case ',': return XK_comma;
    case '/': return XK_slash;
    case ' ': return XK_space;
    default: break;
  }
  if ((character >= '0' && character <= '9') || (character >= 'a' && character <= 'z')) {
    // For digits and small letters the keysym's name is the character itself; punctuation has
    // names of its own, hence the cases above.
    const char name[2] = {character, '\0'};
    return XStringToKeysym(name);
  }
  throw std::invalid_argument(std::string("typeText cannot type '") + character + "'");
}

}  // namespace

UserInput::UserInput(Display* display) : display_(display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
    throw std::runtime_error("the X server has no XTest extension");
  }
}

void UserInput::flushEvent() {
  // XSync returns only once the server has processed the request, so the pause counts from then
  // and not from a request still buffered in Xlib.
  XSync(display_, False);
  pause(eventSpacing);
}

void UserInput::moveTo(Point screen) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), screen.x, screen.y, CurrentTime);
  flushEvent();
}

void UserInput::press(MouseButton button) {
  XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), True, CurrentTime);
  flushEvent();
}

void UserInput::release(MouseButton button) {
  XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), False, CurrentTime);
  flushEvent();
}

void UserInput::click(MouseButton button) {
  press(button);
  release(button);
}

void UserInput::keyEvent(KeySym key, bool down) {
  // XTest presses physical keys, so the keysym is mapped to a keycode; a Shift that the keysym
  // would need is not added.
  const KeyCode code = XKeysymToKeycode(display_, key);
  if (code == 0)
    throw std::runtime_error("no key on this keyboard for keysym " + std::to_string(key));
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  flushEvent();
}

void UserInput::pressKey(KeySym key) { keyEvent(key, true); }

void UserInput::releaseKey(KeySym key) { keyEvent(key, false); }

void UserInput::tapKey(KeySym key) {
  keyEvent(key, true);
  keyEvent(key, false);
}

void UserInput::tapKeyWith(KeySym modifier, KeySym key) { tapKeyWith({modifier}, key); }

void UserInput::tapKeyWith(std::initializer_list<KeySym> modifiers, KeySym key) {
  for (KeySym modifier : modifiers) keyEvent(modifier, true);
  tapKey(key);
  // Releases in reverse, so the presses nest: Alt, Shift and space go down in that order, then
  // space, Shift and Alt come up.
  for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier)
    keyEvent(*modifier, false);
}

void UserInput::typeText(std::string_view text) {
  // A character that cannot be typed throws when it is reached, after those before it have been
  // sent.
  for (char character : text) tapKey(keySymFor(character));
}

void UserInput::focus(Window window) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  flushEvent();
}

}  // namespace ninefold::e2e

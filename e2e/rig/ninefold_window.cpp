/*
 * Turns what a user sees and does into screen captures and input events. Callers give window
 * coordinates, and origin_ shifts them to the screen for both shots and pointer moves. The waits
 * compare fresh shots with earlier ones, so the picture itself tells when the program has reacted.
 */
#include "e2e/rig/ninefold_window.h"

#include <X11/keysym.h>

#include "e2e/rig/screenshot.h"
#include "e2e/rig/window_layout.h"

namespace ninefold::e2e {
namespace {

constexpr milliseconds reaction{5000};

}  // namespace

Image NinefoldWindow::shot(Rect windowArea) const {
  return captureScreen(rig_.display(), windowArea + origin_);
}

Image NinefoldWindow::shotOfWindow() const { return shot(layout::window); }

// The first paint comes in steps (the buttons and the list may show black
// for tens of milliseconds, longer on a busy machine): steady means
// unchanged for a good while, not between two looks.
bool NinefoldWindow::waitUntilSteady(milliseconds timeout) const {
  constexpr milliseconds quiet{500};
  Image previous = shotOfWindow();
  Clock::time_point lastChange = Clock::now();
  return waitUntil(
      [&] {
        Image current = shotOfWindow();
        if (current != previous) lastChange = Clock::now();
        previous = std::move(current);
        // The top-left pixel stands for the background. While 120000 or more pixels share its
        // colour the window counts as not yet drawn, however long it has stayed the same.
        const bool drawn = previous.count(previous.at(0, 0)) < std::size_t(400 * 300);
        return drawn && Clock::now() - lastChange >= quiet;
      },
      timeout, milliseconds(50));
}

bool NinefoldWindow::waitForChange(Rect windowArea, const Image& before,
                                   milliseconds timeout) const {
  return waitUntil([&] { return shot(windowArea) != before; }, timeout);
}

std::optional<Image> NinefoldWindow::settledChange(Rect windowArea, const Image& before,
                                                   milliseconds timeout) const {
  Image previous = before;
  std::optional<Image> settled;
  waitUntil(
      [&] {
        Image current = shot(windowArea);
        // Needs two equal shots in a row that both differ from `before`. `previous` starts as
        // `before`, so the first look cannot settle it, and a half-drawn control passes only if it
        // holds still between two looks.
        if (current != before && current == previous) settled = current;
        previous = std::move(current);
        return settled.has_value();
      },
      timeout, milliseconds(50));
  return settled;
}

void NinefoldWindow::pointAt(Point windowPoint) { rig_.input().moveTo(windowPoint + origin_); }

// The parking place is already in screen coordinates, so origin_ is not added.
void NinefoldWindow::parkPointer() { rig_.input().moveTo(layout::pointerParking); }

void NinefoldWindow::pressOn(Rect control, MouseButton button) {
  pointAt(centreOf(control));
  rig_.input().press(button);
}

void NinefoldWindow::clickOn(Rect control, MouseButton button) {
  pointAt(centreOf(control));
  rig_.input().click(button);
  parkPointer();
}

void NinefoldWindow::focusForKeys() {
  // The focus is requested once per object; if another window takes it later, this does not bring
  // it back.
  if (focused_) return;
  rig_.input().focus(window_);
  focused_ = true;
}

// The editor is a black strip over the target's row; the background there
// is a dark grey ornament, never that black.
bool NinefoldWindow::targetEditorShown() const {
  const Image row = shot(layout::targetRow);
  // True from 80 % black, in whole numbers: a row of 100 x 20 pixels needs 1600 black ones. The
  // rest leaves room for the text.
  return row.count(layout::black) * 10 >= std::size_t(row.width()) * row.height() * 8;
}

bool NinefoldWindow::enterTarget(std::string_view text) {
  focusForKeys();
  clickOn(layout::targetRow);
  // Typing waits for the editor, since earlier keys would not land in it.
  if (!waitUntil([&] { return targetEditorShown(); }, reaction)) return false;
  rig_.input().typeText(text);
  rig_.input().tapKey(XK_Return);
  return waitUntil([&] { return !targetEditorShown(); }, reaction);
}

bool NinefoldWindow::startSearch() {
  // Taken before the click, or a quick first change would be part of the reference and go
  // unnoticed.
  const Image attempts = shot(layout::attemptsRow);
  clickOn(layout::startButton);
  return waitForChange(layout::attemptsRow, attempts, reaction);
}

std::vector<TopLevelWindow> NinefoldWindow::messageBoxes() const {
  std::vector<TopLevelWindow> boxes;
  for (const TopLevelWindow& window : titledWindowsOf(rig_.display(), pid_, "Ninefold")) {
    // The main window can carry the same title, so it is told apart by its id.
    if (window.id != window_) boxes.push_back(window);
  }
  return boxes;
}

}  // namespace ninefold::e2e

#pragma once
// The fixture of the end-to-end tests: each test gets a fresh Ninefold,
// started with the pointer off its window and waited for until its window
// has settled. Positions are window coordinates. A failing test leaves a
// screenshot in <build>/e2e/diagnostics and keeps the run's folder.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/rig/clipboard.h"
#include "e2e/rig/e2e_config.h"
#include "e2e/rig/image.h"
#include "e2e/rig/ninefold_run.h"
#include "e2e/rig/ninefold_window.h"
#include "e2e/rig/polling.h"
#include "e2e/rig/results_text.h"
#include "e2e/rig/rig.h"
#include "e2e/rig/user_input.h"
#include "e2e/rig/window_layout.h"
#include "e2e/rig/x_windows.h"

namespace ninefold::e2e {

// How long to wait for the program before giving up: longer where it runs
// slower (config::patience). Only waits grow, never the periods in which
// something must not happen.
inline milliseconds patient(milliseconds wait) { return wait * config::patience(); }

// The waits the tests share. How long an action may take to show:
inline const milliseconds reaction = patient(milliseconds(5000));
// A hint shows after the pointer has rested 500 ms; these leave room for a
// slow machine without letting a hint that never comes pass.
inline const milliseconds hintShowsWithin = patient(milliseconds(3000));
inline constexpr milliseconds noHintFor{2000};
// Without a window manager a closed message box takes about 2 s to go.
inline const milliseconds boxGoesWithin = patient(milliseconds(10000));
inline const milliseconds exitWithin = patient(milliseconds(15000));
// "10" is hit about once in 800 attempts, at about 100 attempts a second.
inline constexpr std::chrono::minutes hitTimeout{3};

class NinefoldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the run gets on top of the rig's Wine environment.
  virtual Environment runSettings() const { return {}; }
  // Whether a start waits for the window's picture to settle (its first
  // paint and activation) before the test goes on, as most tests want.
  virtual bool settlesBeforeTheTest() const { return true; }

  // SetUp starts the program once; a test or fixture may end it and start
  // another (a fatal failure on the way: call inside ASSERT_NO_FATAL_FAILURE).
  void startProgram();
  void endProgram();

  Rig& rig() { return *rig_; }
  NinefoldRun& run() { return *run_; }
  Display* display() { return rig_->display(); }
  const Environment& wineEnvironment() const { return rig_->wineEnvironment(); }
  UserInput& input() { return rig_->input(); }
  Window mainWindow() const { return window_->id(); }
  // The window's helpers aim where it is shown (see NinefoldWindow::shownAt).
  void windowShownAt(Point screenOrigin) { window_->shownAt(screenOrigin); }

  // The window's own helpers, for short tests.
  Image shot(Rect area) const { return window_->shot(area); }
  Image shotOfWindow() const { return window_->shotOfWindow(); }
  bool waitForChange(Rect area, const Image& before, milliseconds timeout) const {
    return window_->waitForChange(area, before, timeout);
  }
  bool waitForChange(Rect area, milliseconds timeout) const {
    return waitForChange(area, shot(area), timeout);
  }
  std::optional<Image> settledChange(Rect area, const Image& before, milliseconds timeout) const {
    return window_->settledChange(area, before, timeout);
  }
  void pointAt(Point point) { window_->pointAt(point); }
  void parkPointer() { window_->parkPointer(); }
  void pressOn(Rect control, MouseButton button = MouseButton::left) {
    window_->pressOn(control, button);
  }
  void clickOn(Rect control, MouseButton button = MouseButton::left) {
    window_->clickOn(control, button);
  }
  void focusForKeys() { window_->focusForKeys(); }
  void typeText(std::string_view text) { input().typeText(text); }
  void tapKey(KeySym key) { input().tapKey(key); }
  bool targetEditorShown() const { return window_->targetEditorShown(); }
  std::vector<TopLevelWindow> messageBoxes() const { return window_->messageBoxes(); }
  std::vector<TopLevelWindow> hints() const { return window_->hints(); }
  // The class name and title of the top-level window of class `className`,
  // as another Windows program sees it; nothing when there is none.
  std::optional<std::vector<std::string>> windowOfClass(const std::string& className);

  // The X clipboard of the user's other programs. A paste puts the text
  // there, waits until Wine's clipboard offers it, and presses Ctrl+V.
  Clipboard& clipboard();
  void pasteIntoFocusedEditor(std::string_view text);
  // All of the focused editor's text, copied with Ctrl+C as a user would;
  // nothing when the copy never reaches the X clipboard.
  std::optional<std::string> copyOfFocusedEditor();

  // Fatal failures on the way: call them inside ASSERT_NO_FATAL_FAILURE.
  void enterTarget(std::string_view text);
  void startSearch();
  void clearResultsFile(MouseButton button = MouseButton::left);  // and wait for the empty file

  // Clicks Exit and waits for the program to end: its exit code, if it did.
  std::optional<int> exitByButton(MouseButton button = MouseButton::left);
  ResultsText resultsWrittenByExit();  // what Exit left in the results file

 private:
  void saveDiagnostics();

  Rig* rig_ = nullptr;
  std::unique_ptr<NinefoldRun> run_;
  std::unique_ptr<NinefoldWindow> window_;
  std::optional<Clipboard> clipboard_;
};

}  // namespace ninefold::e2e

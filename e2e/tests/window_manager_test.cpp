// On a Linux desktop: the program under a real window manager (Openbox),
// which lets the user drag any window with Alt held and obeys what other
// programs ask of it. The window keeps its place and size whatever is
// asked, looks exactly as on the bare X server, and otherwise behaves as
// a managed window does: in the task list, minimised and restored by the
// manager, closed by Alt+F4 without a report.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "e2e/tests/checks.h"
#include "e2e/tests/ninefold_test.h"  // and the rig's e2e/rig/window_manager.h, after gtest (X11's None)

namespace ninefold::e2e {
namespace {

// Each test first takes the look of a fresh window on the bare X server,
// then starts the window manager and the program again under it.
class WindowManagerTest : public NinefoldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(NinefoldTest::SetUp());
    bareLook_ = shotOfWindow();
    endProgram();
    ASSERT_NO_THROW(rig().startWindowManager());
    ASSERT_NO_FATAL_FAILURE(startProgram());
  }
  void TearDown() override {
    NinefoldTest::TearDown();
    rig().stopWindowManager();
  }

  std::optional<Rect> windowArea() {
    const std::optional<TopLevelWindow> window = findWindow(display(), mainWindow());
    if (!window) return std::nullopt;
    return window->area;
  }

  // After `what`, the window is back in its place, as large as ever, and
  // shows what it shows on the bare server (with no hint over it).
  void expectInPlaceAfter(const std::string& what) {
    parkPointer();
    EXPECT_TRUE(waitUntil([&] { return windowArea() == layout::screenArea; }, reaction))
        << "after " << what << " the window is at " << testing::PrintToString(windowArea());
    EXPECT_TRUE(waitUntil([&] { return hints().empty() && shotOfWindow() == bareLook_; }, reaction))
        << "after " << what << " the window does not look as on the bare server";
  }

  // Drags the window by its background with Alt held, as a user moves
  // any window under most window managers.
  void altDrag(Point by) {
    pointAt(layout::background);
    input().pressKey(XK_Alt_L);
    input().press(MouseButton::left);
    for (int step = 1; step <= 4; ++step) {
      pointAt(layout::background + Point{by.x * step / 4, by.y * step / 4});
    }
    input().release(MouseButton::left);
    input().releaseKey(XK_Alt_L);
  }

  Image bareLook_;
};

TEST_F(WindowManagerTest, KeepsItsPlaceAndSizeWhateverTheWindowManagerIsAsked) {
  ASSERT_EQ(windowArea(), layout::screenArea) << "the window manager placed the window elsewhere";
  EXPECT_EQ(shotOfWindow(), bareLook_) << "under the window manager the window looks otherwise";

  altDrag({120, 90});
  expectInPlaceAfter("an Alt+drag");

  askToMoveAndResize(display(), mainWindow(), {40, 30, 600, 500});
  expectInPlaceAfter("a request to move and resize it");

  askForFullScreen(display(), mainWindow(), true);
  expectInPlaceAfter("a request for full screen");
  askForFullScreen(display(), mainWindow(), false);

  askToMaximize(display(), mainWindow());
  expectInPlaceAfter("a request to maximise it");

  // The window manager's own move by the keyboard: arrows, then Enter.
  askForKeyboardMove(display(), mainWindow());
  for (int i = 0; i < 4; ++i) tapKey(XK_Right);
  for (int i = 0; i < 4; ++i) tapKey(XK_Down);
  tapKey(XK_Return);
  expectInPlaceAfter("a move by the keyboard");

  // Minimised and restored by the window manager.
  askToMinimize(display(), mainWindow());
  EXPECT_TRUE(waitUntil([&] { return isMinimized(display(), mainWindow()); }, reaction))
      << "the window manager did not minimise the window";
  askToActivate(display(), mainWindow());
  EXPECT_TRUE(waitUntil([&] { return !isMinimized(display(), mainWindow()); }, reaction))
      << "the window manager did not restore the window";
  expectInPlaceAfter("minimising and restoring it");

  // The search runs on through a drag, and Exit writes its report.
  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  ASSERT_NO_FATAL_FAILURE(startSearch());
  altDrag({-150, -100});
  parkPointer();
  EXPECT_TRUE(waitUntil([&] { return windowArea() == layout::screenArea; }, reaction))
      << "a drag during the search moved the window";
  EXPECT_TRUE(waitForChange(layout::attemptsRow, reaction)) << "the search stopped";
  EXPECT_EQ(exitByButton(), 0);
  const ResultsText text = resultsWrittenByExit();
  const std::optional<Report> report = parseOnlyReport(text.lines);
  ASSERT_TRUE(report) << "not exactly one report: " << describe(text);
  EXPECT_EQ(report->target, "100");
}

TEST_F(WindowManagerTest, IsAFramelessWindowOfTheTaskListThatAltF4Closes) {
  const std::vector<Window> managed = managedWindows(display());
  EXPECT_NE(std::find(managed.begin(), managed.end(), mainWindow()), managed.end())
      << "the window manager does not list the window";
  const std::vector<std::string> state = stateOf(display(), mainWindow());
  EXPECT_EQ(std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR"), state.end())
      << "the window is kept out of the task list";
  EXPECT_EQ(frameExtents(display(), mainWindow()), (std::vector<long>{0, 0, 0, 0}))
      << "the window manager framed the window";

  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  focusForKeys();
  input().tapKeyWith(XK_Alt_L, XK_F4);
  EXPECT_EQ(run().waitForExit(exitWithin), 0);
  EXPECT_TRUE(isEmptyFile(run().resultsFile())) << "closing the window wrote a report";
}

}  // namespace
}  // namespace ninefold::e2e

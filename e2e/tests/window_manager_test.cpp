// On a Linux desktop: the program under real window managers, which let the
// user drag any window with a key held and obey what other programs ask of
// them. Under Openbox the window keeps its place and size whatever is
// asked, looks exactly as on the bare X server, and otherwise behaves as a
// managed window does: in the task list, minimised and restored by the
// manager, closed by Alt+F4 without a report. Under metacity, which moves
// it while the user drags it, it comes back after the drag; under i3,
// which tiles it over the whole screen, it works where it is shown, shows
// nothing beyond the form but the form's colour, and comes back once
// floated again. Under jwm, which ends a drag told a place while the user
// holds it, it keeps still until the user lets go. Under spectrwm, which
// tiles it as it maps it, it has soon done with the manager, tiled and
// floated. Wherever it is shown, the first click does what it does.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tests/checks.h"
#include "e2e/tests/ninefold_test.h"  // and the rig's e2e/rig/window_manager.h, after gtest (X11's None)

namespace ninefold::e2e {
namespace {

// Each test first takes the look of a fresh window on the bare X server,
// then starts the window manager and the program again under it.
class WindowManagerTest : public NinefoldTest {
 protected:
  virtual WindowManagerKind manager() const { return WindowManagerKind::openbox; }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(NinefoldTest::SetUp());
    bareLook_ = shotOfWindow();
    endProgram();
    ASSERT_NO_THROW(rig().startWindowManager(manager()));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The manager places the window in its own process, in its own time.
    ASSERT_TRUE(waitUntil([&] { return placedAsExpected(windowArea()); }, reaction))
        << nameOf(manager()) << " placed the window at " << testing::PrintToString(windowArea());
  }

  // Where the manager puts the window when it maps it: where it asks to be.
  virtual bool placedAsExpected(const std::optional<Rect>& area) const {
    return area == layout::screenArea;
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

  // The manager's own keys act on its active window, which it sets in its
  // own time after it shows the window (or after a click).
  void waitUntilTheManagersKeysReachTheWindow() {
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, reaction))
        << nameOf(manager()) << " did not make the window its active one";
  }

  // Drags the window by its background with the manager's key held (Alt
  // under most), as a user moves any window; the user may hold it still
  // for a while before letting go.
  void dragBy(Point by, std::chrono::milliseconds heldStill = {}) {
    const KeySym modifier = dragModifierOf(manager());
    pointAt(layout::background);
    input().pressKey(modifier);
    input().press(MouseButton::left);
    for (int step = 1; step <= 4; ++step) {
      pointAt(layout::background + Point{by.x * step / 4, by.y * step / 4});
    }
    std::this_thread::sleep_for(heldStill);
    input().release(MouseButton::left);
    input().releaseKey(modifier);
  }

  // The first click where the window is shown does what it does: Author
  // shows the author picture, and a second click the list again.
  void expectWorksWhereShownAfter(const std::string& what) {
    clickOn(layout::authorButton);
    EXPECT_TRUE(waitUntil([&] { return shot(layout::authorPicture).contains(layout::authorText); },
                          reaction))
        << "after " << what << " the first click on Author did nothing";
    clickOn(layout::authorButton);
    EXPECT_TRUE(waitUntil([&] { return !shot(layout::authorPicture).contains(layout::authorText); },
                          reaction))
        << "after " << what << " the second click on Author did nothing";
  }

  // The search runs through a drag, the window is back at its place after
  // it, and Exit writes its report.
  void expectTheSearchToRunThroughADrag() {
    ASSERT_NO_FATAL_FAILURE(clearResultsFile());
    ASSERT_NO_FATAL_FAILURE(startSearch());
    dragBy({-150, -100});
    parkPointer();
    EXPECT_TRUE(waitUntil([&] { return windowArea() == layout::screenArea; }, reaction))
        << "after a drag during the search the window is at "
        << testing::PrintToString(windowArea());
    expectExitReports("100");
  }

  // The search runs on, and Exit writes its report (with `target`).
  void expectExitReports(const std::string& target) {
    EXPECT_TRUE(waitForChange(layout::attemptsRow, reaction)) << "the search stopped";
    EXPECT_EQ(exitByButton(), 0);
    const ResultsText text = resultsWrittenByExit();
    const std::optional<Report> report = parseOnlyReport(text.lines);
    ASSERT_TRUE(report) << "not exactly one report: " << describe(text);
    EXPECT_EQ(report->target, target);
  }

  Image bareLook_;
};

TEST_F(WindowManagerTest, KeepsItsPlaceAndSizeWhateverTheWindowManagerIsAsked) {
  EXPECT_EQ(shotOfWindow(), bareLook_) << "under the window manager the window looks otherwise";

  dragBy({120, 90});
  expectInPlaceAfter("an Alt+drag");

  askToMoveAndResize(display(), mainWindow(), {40, 30, 600, 500});
  expectInPlaceAfter("a request to move and resize it");

  askForFullScreen(display(), mainWindow(), true);
  expectInPlaceAfter("a request for full screen");
  askForFullScreen(display(), mainWindow(), false);

  askToMaximize(display(), mainWindow());
  expectInPlaceAfter("a request to maximise it");

  // The window manager's own move by the keyboard: arrows, then Enter,
  // once the manager holds the keyboard (else the program would get them).
  {
    KeyboardGrabWatch grab(display(), mainWindow());
    askForKeyboardMove(display(), mainWindow());
    ASSERT_TRUE(grab.waitForGrab(reaction)) << "Openbox took no keyboard for its move";
  }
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

  expectTheSearchToRunThroughADrag();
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
  ASSERT_NO_FATAL_FAILURE(waitUntilTheManagersKeysReachTheWindow());
  input().tapKeyWith(XK_Alt_L, XK_F4);
  EXPECT_EQ(run().waitForExit(exitWithin), 0);
  EXPECT_TRUE(isEmptyFile(run().resultsFile())) << "closing the window wrote a report";
}

// metacity ignores the window while the user drags it (Super+drag) and
// says where it left it; the window follows, then comes back.
class MetacityTest : public WindowManagerTest {
 protected:
  WindowManagerKind manager() const override { return WindowManagerKind::metacity; }
};

TEST_F(MetacityTest, ComesBackAfterADragAndWorksAtOnce) {
  dragBy({120, 90});
  expectInPlaceAfter("a Super+drag");
  expectWorksWhereShownAfter("a Super+drag");

  askToMoveAndResize(display(), mainWindow(), {40, 30, 600, 500});
  expectInPlaceAfter("a request to move and resize it");
  askToMaximize(display(), mainWindow());
  expectInPlaceAfter("a request to maximise it");
  expectWorksWhereShownAfter("a request to maximise it");

  expectTheSearchToRunThroughADrag();
}

// jwm ends the user's drag when the window is placed elsewhere while the
// user still holds it, and the next click is lost: the window keeps still
// until the user lets go, however long the drag is held.
class JwmTest : public WindowManagerTest {
 protected:
  WindowManagerKind manager() const override { return WindowManagerKind::jwm; }
};

TEST_F(JwmTest, ComesBackAfterADragHeldStillAndWorksAtOnce) {
  using namespace std::chrono_literals;
  for (const std::chrono::milliseconds heldStill : {0ms, 400ms}) {
    const std::string what = "an Alt+drag held still " + std::to_string(heldStill.count()) + " ms";
    dragBy({110, 80}, heldStill);
    expectInPlaceAfter(what);
    expectWorksWhereShownAfter(what);
  }
}

// i3 floats a window of a fixed size where it asks to be, and tiles it on
// Alt+Shift+space: over the whole screen, or above its bar. Floated again,
// the window is as large as ever, whatever size it was tiled to.
class TilingTest : public WindowManagerTest, public testing::WithParamInterface<WindowManagerKind> {
 protected:
  WindowManagerKind manager() const override { return GetParam(); }

  void toggleTiling() {
    ASSERT_NO_FATAL_FAILURE(waitUntilTheManagersKeysReachTheWindow());
    input().tapKeyWith({XK_Alt_L, XK_Shift_L}, XK_space);
  }
};

TEST_P(TilingTest, WorksWhereItIsTiledShowsOnlyTheFormAndComesBackWhenFloated) {
  ASSERT_NO_FATAL_FAILURE(toggleTiling());
  parkPointer();
  ASSERT_TRUE(waitUntil(
      [&] {
        const std::optional<Rect> area = windowArea();
        return area && area->width > layout::window.width && area->height > layout::window.height;
      },
      reaction))
      << "i3 did not tile the window: " << testing::PrintToString(windowArea());
  const Rect tiled = *windowArea();
  windowShownAt({tiled.x, tiled.y});
  // Beyond the form: its colour, all of it (no editor or picture parked
  // there, no stale screen), and not the black of the screen behind.
  const Rect beside{layout::window.width, 0, tiled.width - layout::window.width, tiled.height};
  const Rect below{0, layout::window.height, layout::window.width,
                   tiled.height - layout::window.height};
  auto onlyTheFormShows = [&] {
    for (const Rect& part : {beside, below}) {
      const Image outside = shot(part);
      const Rgb colour = outside.at(0, 0);
      if (colour == layout::black) return false;
      if (outside.count(colour) != std::size_t(part.width) * part.height) return false;
    }
    return shotOfWindow() == bareLook_;
  };
  EXPECT_TRUE(waitUntil(onlyTheFormShows, reaction))
      << "tiled, the form does not look as on the bare server, or more shows beyond it than "
         "the form's colour";

  expectWorksWhereShownAfter("tiling");
  ASSERT_NO_FATAL_FAILURE(enterTarget("10"));
  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  ASSERT_NO_FATAL_FAILURE(startSearch());

  ASSERT_NO_FATAL_FAILURE(toggleTiling());
  parkPointer();
  EXPECT_TRUE(waitUntil([&] { return windowArea() == layout::screenArea; }, reaction))
      << "floated again, the window is at " << testing::PrintToString(windowArea());
  windowShownAt(layout::windowOrigin);
  expectExitReports("10");
}

// Floating, i3 follows a request to resize the window and tells it twice
// (a real and a synthetic notice, which Wine may hand on one by one): each
// request is put back, seven in a row. Each asks another size, as the same
// one again within a second of the window's answer is a manager insisting.
TEST_P(TilingTest, PutsBackEveryRequestToResizeIt) {
  for (int request = 1; request <= 7; ++request) {
    askToMoveAndResize(display(), mainWindow(), {210, 176, 600 + request, 500});
    parkPointer();
    ASSERT_TRUE(waitUntil([&] { return windowArea() == layout::screenArea; }, reaction))
        << "after request " << request << " of 7 the window is at "
        << testing::PrintToString(windowArea());
  }
  windowShownAt(layout::windowOrigin);
  expectWorksWhereShownAfter("seven requests to resize it");
}

INSTANTIATE_TEST_SUITE_P(I3, TilingTest,
                         testing::Values(WindowManagerKind::i3, WindowManagerKind::i3WithBar),
                         [](const auto& test) {
                           return test.param == WindowManagerKind::i3 ? "WithoutBar" : "WithBar";
                         });

// spectrwm tiles every window as it maps it (below its bar) and floats it
// on Alt+t. It answers a window's statement of its size with a notice that
// repeats the size stated, not the tile's, and Wine takes that notice as
// the truth: a window that keeps its size, as this one does, is 400 x 300
// to Wine where X has the tile, and it is tiled again once it states its
// place while floating, as Wine then takes back the manager's state of it
// (docs/window-managers.md; a plain popup that keeps its size and place
// does the same). What the window can do holds: it has done with the manager soon
// after each change, and the first click where it is shown works.
class SpectrwmTest : public WindowManagerTest {
 protected:
  WindowManagerKind manager() const override { return WindowManagerKind::spectrwm; }
  bool placedAsExpected(const std::optional<Rect>& area) const override {
    return area && area->width > layout::window.width && area->height > layout::window.height;
  }

  // No notice of its place or size for longer than the window's longest
  // wait before it states its place again (3 s) and its manager's answer.
  void expectDoneWithTheManagerAfter(ConfigureWatch& watch, const std::string& what,
                                     int atLeast = 0) {
    using namespace std::chrono_literals;
    const bool quiet = watch.waitUntilQuiet(4s, patient(30s), atLeast);
    EXPECT_GE(watch.notices(), atLeast) << "spectrwm did nothing on " << what;
    EXPECT_TRUE(quiet || watch.notices() < atLeast)
        << "after " << what << " the window and spectrwm went on changing its place ("
        << watch.notices() << " notices)";
  }
};

TEST_F(SpectrwmTest, WorksWhereItIsTiledAndFloatedAndIsDoneWithTheManagerSoon) {
  ConfigureWatch watch(display(), mainWindow());
  expectDoneWithTheManagerAfter(watch, "tiling at the start");
  const std::optional<Rect> tiled = windowArea();
  ASSERT_TRUE(tiled) << "tiled, the window is gone";
  windowShownAt({tiled->x, tiled->y});
  expectWorksWhereShownAfter("tiling at the start");

  ASSERT_NO_FATAL_FAILURE(waitUntilTheManagersKeysReachTheWindow());
  const int before = watch.notices();
  input().tapKeyWith(XK_Alt_L, XK_t);
  parkPointer();
  expectDoneWithTheManagerAfter(watch, "Alt+t", before + 1);
  const std::optional<Rect> area = windowArea();
  ASSERT_TRUE(area) << "after Alt+t the window is gone";
  windowShownAt({area->x, area->y});
  expectWorksWhereShownAfter("Alt+t");
}

}  // namespace
}  // namespace ninefold::e2e

// ninefold-wm-survey: the window under every window manager installed of
// a list, as a user meets it. For each manager and each action (none, a
// drag with the manager's key held, requests to move, resize, maximise
// and show it full screen), a fresh program: where the window stands once
// the manager has been quiet for half a second, and whether the first
// click on Author there shows the author picture.
//
//   ninefold-wm-survey [MANAGER...]        (every one installed)
//
// Not a test: a measurement (docs/window-managers.md). The managers are
// Debian's packages; those missing are skipped and named. xfwm4, marco,
// mutter, muffin and kwin_x11 want a session bus: run the survey under
// dbus-run-session for them.

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/rig/e2e_config.h"
#include "e2e/rig/ninefold_run.h"
#include "e2e/rig/ninefold_window.h"
#include "e2e/rig/polling.h"
#include "e2e/rig/rig.h"
#include "e2e/rig/window_layout.h"
#include "e2e/rig/window_manager.h"
#include "e2e/rig/x_windows.h"

namespace {

using namespace ninefold::e2e;
using std::chrono::milliseconds;

// A manager of the rig's starts as the end-to-end tests start it (i3 as
// Debian ships it, with its bar); the others by their command lines. The
// first word of the command line tells whether it is installed.
struct Manager {
  std::string name;
  std::optional<WindowManagerKind> kind;
  std::vector<std::string> commandLine;
  KeySym dragKey;  // held to drag a window by any spot of it
};

Manager ofTheRig(WindowManagerKind kind, const char* program) {
  return {nameOf(kind), kind, {program}, dragModifierOf(kind)};
}

const std::vector<Manager>& managers() {
  static const std::vector<Manager> all = {
      ofTheRig(WindowManagerKind::openbox, "/usr/bin/openbox"),
      {"IceWM", {}, {"/usr/bin/icewm"}, XK_Alt_L},
      ofTheRig(WindowManagerKind::metacity, "/usr/bin/metacity"),
      {"marco", {}, {"/usr/bin/marco", "--replace"}, XK_Alt_L},
      {"xfwm4", {}, {"/usr/bin/xfwm4", "--replace"}, XK_Alt_L},
      {"fluxbox", {}, {"/usr/bin/fluxbox"}, XK_Alt_L},
      ofTheRig(WindowManagerKind::jwm, "/usr/bin/jwm"),
      {"awesome", {}, {"/usr/bin/awesome"}, XK_Super_L},
      ofTheRig(WindowManagerKind::i3WithBar, "/usr/bin/i3"),
      {"matchbox", {}, {"/usr/bin/matchbox-window-manager"}, XK_Alt_L},
      {"herbstluftwm",
       {},
       {"/usr/bin/herbstluftwm", "--autostart", "/etc/xdg/herbstluftwm/autostart"},
       XK_Alt_L},
      ofTheRig(WindowManagerKind::spectrwm, "/usr/bin/spectrwm"),
      {"bspwm", {}, {"/usr/bin/bspwm"}, XK_Super_L},
      {"xmonad", {}, {"/usr/bin/xmonad"}, XK_Alt_L},
      {"dwm", {}, {"/usr/bin/dwm"}, XK_Alt_L},
      {"evilwm", {}, {"/usr/bin/evilwm"}, XK_Alt_L},
      {"pekwm", {}, {"/usr/bin/pekwm"}, XK_Alt_L},
      {"wmaker", {}, {"/usr/bin/wmaker", "--no-dock", "--no-clip"}, XK_Alt_L},
      {"sawfish", {}, {"/usr/bin/sawfish"}, XK_Alt_L},
      {"mutter", {}, {"/usr/bin/mutter", "--x11", "--replace"}, XK_Super_L},
      {"muffin", {}, {"/usr/bin/muffin", "--replace"}, XK_Alt_L},
      {"kwin_x11", {}, {"/usr/bin/kwin_x11", "--replace"}, XK_Alt_L},
      {"enlightenment", {}, {"/usr/bin/enlightenment_start"}, XK_Alt_L},
  };
  return all;
}

struct Action {
  const char* name;
  std::function<void(Rig&, NinefoldWindow&, const Manager&)> act;
};

void dragBy(Rig& rig, NinefoldWindow& window, KeySym key, Point by) {
  window.pointAt(layout::background);
  rig.input().pressKey(key);
  rig.input().press(MouseButton::left);
  for (int step = 1; step <= 4; ++step) {
    window.pointAt(layout::background + Point{by.x * step / 4, by.y * step / 4});
  }
  rig.input().release(MouseButton::left);
  rig.input().releaseKey(key);
}

const std::vector<Action>& actions() {
  static const std::vector<Action> all = {
      {"start", [](Rig&, NinefoldWindow&, const Manager&) {}},
      {"drag",
       [](Rig& rig, NinefoldWindow& window, const Manager& manager) {
         dragBy(rig, window, manager.dragKey, {120, 90});
       }},
      {"move request",
       [](Rig& rig, NinefoldWindow& window, const Manager&) {
         askToMoveAndResize(rig.display(), window.id(), {40, 30, 400, 300});
       }},
      {"resize request",
       [](Rig& rig, NinefoldWindow& window, const Manager&) {
         askToMoveAndResize(rig.display(), window.id(), {210, 176, 600, 500});
       }},
      {"maximise request", [](Rig& rig, NinefoldWindow& window,
                              const Manager&) { askToMaximize(rig.display(), window.id()); }},
      {"full screen", [](Rig& rig, NinefoldWindow& window,
                         const Manager&) { askForFullScreen(rig.display(), window.id(), true); }},
  };
  return all;
}

std::optional<Rect> areaOf(Rig& rig, Window window) {
  const std::optional<TopLevelWindow> found = findWindow(rig.display(), window);
  if (!found) return std::nullopt;
  return found->area;
}

// The window's area once it has not changed for half a second (at most 5 s).
std::optional<Rect> settledArea(Rig& rig, Window window) {
  constexpr milliseconds quiet{500};
  std::optional<Rect> last = areaOf(rig, window);
  Clock::time_point lastChange = Clock::now();
  waitUntil(
      [&] {
        std::optional<Rect> now = areaOf(rig, window);
        if (now != last) {
          last = now;
          lastChange = Clock::now();
        }
        return Clock::now() - lastChange >= quiet;
      },
      std::chrono::seconds(5));
  return last;
}

std::string describe(const std::optional<Rect>& area) {
  if (!area) return "gone";
  char text[64];
  std::snprintf(text, sizeof text, "(%d, %d) %d x %d", area->x, area->y, area->width, area->height);
  return text;
}

// One fresh program, one action: where the window is then, and whether
// the first click on Author works there.
void survey(Rig& rig, const Manager& manager, const Action& action) {
  NinefoldRun run(rig);
  run.start();
  const auto found = run.waitForMainWindow(std::chrono::seconds(30));
  std::string where = "no window";
  const char* click = "-";
  if (found) {
    NinefoldWindow window(rig, run.pid(), found->id);
    window.waitUntilSteady(std::chrono::seconds(15));
    settledArea(rig, found->id);
    action.act(rig, window, manager);
    window.parkPointer();
    const std::optional<Rect> area = settledArea(rig, found->id);
    where = describe(area);
    if (area) {
      window.shownAt({area->x, area->y});
      window.clickOn(layout::authorButton);
      const bool shown =
          waitUntil([&] { return window.shot(layout::authorPicture).contains(layout::authorText); },
                    std::chrono::seconds(3));
      click = shown ? "works" : "lost";
    }
  }
  std::printf("| %s | %s | %s | %s |\n", manager.name.c_str(), action.name, where.c_str(), click);
  std::fflush(stdout);
  run.end();
}

bool wanted(const Manager& manager, int argc, char** argv) {
  if (argc < 2) return true;
  for (int i = 1; i < argc; ++i) {
    if (manager.name == argv[i]) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Rig rig(config::workFolder() / ("wineprefix-" + config::wineArch() + "-survey"));
    std::printf("| manager | action | where the window is then | the first click on Author |\n");
    std::printf("|---|---|---|---|\n");
    // Traced (NINEFOLD_E2E_WINEDEBUG), the runs' Wine logs are kept.
    if (config::wineDebug() != "-all") {
      rig.keepScratch();
      std::printf("Wine's logs: %s\n", rig.scratchFolder().c_str());
    }
    std::vector<std::string> missing;
    for (const Manager& manager : managers()) {
      if (!wanted(manager, argc, argv)) continue;
      if (!std::filesystem::exists(manager.commandLine.front())) {
        missing.push_back(manager.name);
        continue;
      }
      for (const Action& action : actions()) {
        try {
          if (manager.kind) {
            rig.startWindowManager(*manager.kind);
          } else {
            rig.startWindowManager(manager.name, manager.commandLine);
          }
          survey(rig, manager, action);
        } catch (const std::exception& failure) {
          std::printf("| %s | %s | %s | - |\n", manager.name.c_str(), action.name, failure.what());
        }
        rig.stopWindowManager();
      }
    }
    for (const std::string& name : missing) std::printf("not installed: %s\n", name.c_str());
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "error: %s\n", failure.what());
    return 1;
  }
}

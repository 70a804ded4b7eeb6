// ninefold-refused-move: how long a refused move shows. Under Openbox, on
// the end-to-end rig, a pager's request moves the window first and only
// then tells it; the window puts itself back. For each of ROUNDS requests
// this samples, for 300 ms, where the X server has the window, and tells
// how long it stood elsewhere; then the same for a plain X window that
// puts itself back the moment it is told, the least any window can show.
//
//   ninefold-refused-move [ROUNDS]        (20)
//
// Not a test: a measurement (docs/window-managers.md).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "e2e/rig/e2e_config.h"
#include "e2e/rig/ninefold_run.h"
#include "e2e/rig/polling.h"
#include "e2e/rig/rig.h"
#include "e2e/rig/window_layout.h"
#include "e2e/rig/window_manager.h"

namespace {

using namespace ninefold::e2e;
using Clock = std::chrono::steady_clock;

constexpr auto sampled = std::chrono::milliseconds(300);
constexpr auto betweenRounds = std::chrono::milliseconds(200);

Point placeOf(Display* display, Window window) {
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y};
}

struct Figures {
  int rounds = 0;
  int shownElsewhere = 0;
  double totalMs = 0;
  double longestMs = 0;
};

// Asks for moves to places near (40, 30), one a round, and samples the
// window's place as fast as the X server answers.
Figures measureMoves(Display* display, Window window, int rounds) {
  Figures figures{.rounds = rounds};
  for (int round = 0; round < rounds; ++round) {
    askToMoveAndResize(display, window,
                       {40 + round % 5, 30, layout::window.width, layout::window.height});
    const Clock::time_point asked = Clock::now();
    std::optional<Clock::time_point> first;
    Clock::time_point last;
    while (Clock::now() - asked < sampled) {
      if (placeOf(display, window) == layout::windowOrigin) continue;
      last = Clock::now();
      if (!first) first = last;
    }
    if (first) {
      const double ms = std::chrono::duration<double, std::milli>(last - *first).count();
      ++figures.shownElsewhere;
      figures.totalMs += ms;
      figures.longestMs = std::max(figures.longestMs, ms);
    }
    std::this_thread::sleep_for(betweenRounds);
  }
  return figures;
}

// A plain X window as large as the form at its place, of a fixed size,
// that moves itself back on every notice of another place, on a
// connection and a thread of its own.
class PlainRefuser {
 public:
  explicit PlainRefuser(const std::string& displayName)
      : display_(XOpenDisplay(displayName.c_str())) {
    if (!display_) throw std::runtime_error("no X connection for the plain window");
    const Point at = layout::windowOrigin;
    XSetWindowAttributes attributes{};
    attributes.event_mask = StructureNotifyMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), at.x, at.y, layout::window.width,
                            layout::window.height, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWEventMask, &attributes);
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PPosition | PMinSize | PMaxSize | PWinGravity;
    hints->x = at.x;
    hints->y = at.y;
    hints->min_width = hints->max_width = layout::window.width;
    hints->min_height = hints->max_height = layout::window.height;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(display_, window_, hints);
    XFree(hints);
    XStoreName(display_, window_, "plain window");
    XMapWindow(display_, window_);
    XFlush(display_);
    thread_ = std::thread([this] { refuse(); });
  }
  PlainRefuser(const PlainRefuser&) = delete;
  PlainRefuser& operator=(const PlainRefuser&) = delete;
  ~PlainRefuser() {
    stop_ = true;
    thread_.join();
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  Window window() const { return window_; }

 private:
  void refuse() {
    pollfd connection{.fd = ConnectionNumber(display_), .events = POLLIN, .revents = 0};
    while (!stop_) {
      if (XPending(display_) == 0) {
        poll(&connection, 1, 20);
        continue;
      }
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != ConfigureNotify) continue;
      if (placeOf(display_, window_) != layout::windowOrigin) {
        XMoveWindow(display_, window_, layout::windowOrigin.x, layout::windowOrigin.y);
        XFlush(display_);
      }
    }
  }

  Display* display_;
  Window window_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

void print(const char* what, const Figures& figures) {
  std::printf("%-20s shown elsewhere in %d of %d rounds, %.1f ms on average, %.1f ms at most\n",
              what, figures.shownElsewhere, figures.rounds,
              figures.shownElsewhere ? figures.totalMs / figures.shownElsewhere : 0.0,
              figures.longestMs);
}

bool placedAtItsOrigin(Display* display, Window window) {
  return waitUntil([&] { return placeOf(display, window) == layout::windowOrigin; },
                   std::chrono::seconds(15));
}

// Starts the program of `run`, measures its window once it stands at its
// place, and ends it.
Figures measureWindowsProgram(Rig& rig, NinefoldRun& run, const std::string& name, int rounds) {
  run.start();
  const auto window = run.waitForMainWindow(std::chrono::seconds(30));
  if (!window || !placedAtItsOrigin(rig.display(), window->id)) {
    throw std::runtime_error(name + " showed no window at its place; see " +
                             run.wineLog().string());
  }
  Figures figures = measureMoves(rig.display(), window->id, rounds);
  run.end();
  return figures;
}

// Beside the measured Ninefold.exe, in its Windows tree.
std::filesystem::path fixedPopup() {
  std::filesystem::path popup =
      config::ninefoldExe().parent_path() / "measurements" / "fixed-popup.exe";
  if (!std::filesystem::exists(popup)) throw std::runtime_error(popup.string() + " is not built");
  return popup;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  try {
    Rig rig(config::workFolder() / ("wineprefix-" + config::wineArch() + "-moves"));
    rig.startWindowManager(WindowManagerKind::openbox);
    NinefoldRun ninefoldRun(rig);
    const Figures ninefold = measureWindowsProgram(rig, ninefoldRun, "Ninefold", rounds);
    NinefoldRun popupRun(rig, fixedPopup(), {"puts-back"});
    const Figures popup = measureWindowsProgram(rig, popupRun, "the plain popup", rounds);
    Figures plain;
    {
      PlainRefuser refuser(rig.displayName());
      if (!placedAtItsOrigin(rig.display(), refuser.window())) {
        throw std::runtime_error("Openbox did not place the plain window where it asked");
      }
      plain = measureMoves(rig.display(), refuser.window(), rounds);
    }
    std::printf("Openbox, a request to move the window to (40, 30), sampled for %lld ms:\n",
                static_cast<long long>(sampled.count()));
    print("Ninefold", ninefold);
    print("plain Windows popup", popup);
    print("plain X window", plain);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "error: %s\n", failure.what());
    return 1;
  }
}

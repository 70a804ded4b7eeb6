/*
 * Lists a display's top-level windows by walking the root's children, then narrows that list by
 * pid, title or override-redirect flag. topLevelWindows takes the snapshot and the searches below
 * it filter a fresh one on each call, so a result describes the windows as they were at that
 * moment. Property reads go through windowProperty, which also tells whether a window manager runs
 * and so whether frames must be searched for the window inside.
 */
#include "e2e/rig/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ninefold::e2e {
namespace {

long pidOf(Display* display, Window window) {
  // A property that is missing, has another type or holds several items gives -1, so such a window
  // matches no real process.
  const std::vector<long> pid = windowProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
  return pid.size() == 1 ? pid[0] : -1;
}

std::string titleOf(Display* display, Window window) {
  char* name = nullptr;
  std::string title;
  // An unnamed window leaves the title empty. Xlib allocates the name, so it is copied before it
  // is freed.
  if (XFetchName(display, window, &name) && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

// A window can vanish between the query and the look at it: the X error
// that follows is not the test's concern.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

std::optional<TopLevelWindow> describe(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a frame. Translating the
  // window's own corner (0, 0) to the root gives its place on the screen.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return TopLevelWindow{
      .id = window,
      .area = {x, y, attributes.width, attributes.height},
      .viewable = attributes.map_state == IsViewable,
      .overrideRedirect = attributes.override_redirect != False,
      .title = titleOf(display, window),
      .pid = pidOf(display, window),
  };
}

std::vector<Window> childrenOf(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> windows;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    windows.assign(children, children + count);
    if (children != nullptr) XFree(children);
  }
  return windows;
}

bool hasWmState(Display* display, Window window) {
  // The property's type is the atom of the same name, so that atom is also the type asked for.
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  return !windowProperty(display, window, "WM_STATE", wmState).empty();
}

// The program's window in a frame of a window manager's: the window inside
// it that the manager marked with WM_STATE, or the window itself.
Window clientOf(Display* display, Window window, int depth = 2) {
  // Starting at depth 2, the search reaches children and grandchildren. At depth 0 it returns a
  // window that may carry no mark, so the caller checks the result again before accepting it.
  if (hasWmState(display, window) || depth == 0) return window;
  for (Window child : childrenOf(display, window)) {
    const Window client = clientOf(display, child, depth - 1);
    if (hasWmState(display, client)) return client;
  }
  return window;
}

}  // namespace

std::vector<long> windowProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                         &actualType, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    // Only 32-bit items arrive as longs; data of another format is freed unread and gives an empty
    // result.
    if (format == 32) {
      const long* items = reinterpret_cast<const long*>(data);
      values.assign(items, items + count);
    }
    XFree(data);
  }
  return values;
}

bool windowManagerRuns(Display* display) {
  return !windowProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
              .empty();
}

std::vector<TopLevelWindow> topLevelWindows(Display* display) {
  // The error handler is shared by the whole process. This sync lets errors of earlier requests
  // reach the previous handler; the one at the end collects errors of the requests made here
  // before that handler returns.
  XSync(display, False);
  auto* previousHandler = XSetErrorHandler(ignoreErrors);
  std::vector<TopLevelWindow> windows;
  const bool framed = windowManagerRuns(display);
  for (Window child : childrenOf(display, DefaultRootWindow(display))) {
    if (auto window = describe(display, framed ? clientOf(display, child) : child)) {
      windows.push_back(*window);
    }
  }
  XSync(display, False);
  XSetErrorHandler(previousHandler);
  return windows;
}

std::vector<TopLevelWindow> viewableWindowsOf(Display* display, pid_t pid) {
  std::vector<TopLevelWindow> windows;
  for (const TopLevelWindow& window : topLevelWindows(display)) {
    if (window.viewable && window.pid == pid) windows.push_back(window);
  }
  return windows;
}

std::vector<TopLevelWindow> titledWindowsOf(Display* display, pid_t pid, const std::string& title) {
  std::vector<TopLevelWindow> windows;
  for (const TopLevelWindow& window : viewableWindowsOf(display, pid)) {
    if (!window.overrideRedirect && window.title == title) windows.push_back(window);
  }
  return windows;
}

std::vector<TopLevelWindow> popupWindowsOf(Display* display, pid_t pid) {
  std::vector<TopLevelWindow> windows;
  for (const TopLevelWindow& window : viewableWindowsOf(display, pid)) {
    if (window.overrideRedirect) windows.push_back(window);
  }
  return windows;
}

std::optional<TopLevelWindow> findWindow(Display* display, Window id) {
  // Under a window manager the ids are those of the windows marked inside the frames, so a frame's
  // own id is not found when it holds one.
  for (const TopLevelWindow& window : topLevelWindows(display)) {
    if (window.id == id) return window;
  }
  return std::nullopt;
}

}  // namespace ninefold::e2e

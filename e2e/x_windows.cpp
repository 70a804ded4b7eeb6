/*
 * Lists the windows directly under an X display's root and narrows that list by process, title and
 * kind. topLevelWindows takes the snapshot, with describe turning each window id into a plain
 * record. viewableWindowsOf filters it by process, and titledWindowsOf and popupWindowsOf split
 * that result by the override-redirect flag. Nothing is cached, so each call asks the X server
 * again.
 */
#include "e2e/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace ninefold::e2e {
namespace {

// Gives -1 when the property is missing or has another shape, so such a window matches no real
// process id.
long pidOf(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &remaining, &data) == Success &&
      data != nullptr) {
    // Xlib hands out format 32 items as C longs, even where a long has 64 bits, hence the cast to
    // long and not to a 32-bit type.
    if (format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

std::string titleOf(Display* display, Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, window, &name) && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

// A window can vanish between the query and the look at it: the X error
// that follows is not the test's concern.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Gives nullopt when the window is already gone; one that vanishes after the attributes were read
// can still come back, with an empty title and pid -1.
std::optional<TopLevelWindow> describe(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  return TopLevelWindow{
      .id = window,
      .area = {attributes.x, attributes.y, attributes.width, attributes.height},
      .viewable = attributes.map_state == IsViewable,
      .overrideRedirect = attributes.override_redirect != False,
      .title = titleOf(display, window),
      .pid = pidOf(display, window),
  };
}

}  // namespace

std::vector<TopLevelWindow> topLevelWindows(Display* display) {
  // Errors of earlier requests arrive during this sync and so still reach the previous handler.
  XSync(display, False);
  auto* previousHandler = XSetErrorHandler(ignoreErrors);
  std::vector<TopLevelWindow> windows;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      if (auto window = describe(display, children[i])) windows.push_back(*window);
    }
    if (children != nullptr) XFree(children);
  }
  // Errors arrive asynchronously, so the handler goes back only once the server has answered
  // everything asked above.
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

// Searches unmapped windows too, so a window found here may have viewable false.
std::optional<TopLevelWindow> findWindow(Display* display, Window id) {
  for (const TopLevelWindow& window : topLevelWindows(display)) {
    if (window.id == id) return window;
  }
  return std::nullopt;
}

}  // namespace ninefold::e2e

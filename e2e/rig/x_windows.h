#pragma once
// The top-level X windows of a Windows program under Wine. Without a window
// manager a top-level window's X window sits exactly at its Windows screen
// position; Wine marks each with the pid of its process (_NET_WM_PID) and
// titles it with its Windows caption. Tooltips are override-redirect windows.
// Under a window manager (e2e/rig/window_manager.h) a managed window sits in a
// frame of the manager's: it is found inside it, at its place on the screen.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/rig/geometry.h"

namespace ninefold::e2e {

struct TopLevelWindow {
  Window id = 0;
  Rect area;  // on the screen
  bool viewable = false;
  bool overrideRedirect = false;
  std::string title;
  long pid = -1;  // -1 when the window carries none
};

std::vector<TopLevelWindow> topLevelWindows(Display* display);
std::vector<TopLevelWindow> viewableWindowsOf(Display* display, pid_t pid);

// A program's viewable, managed (not override-redirect) windows titled `title`.
std::vector<TopLevelWindow> titledWindowsOf(Display* display, pid_t pid, const std::string& title);
// A program's viewable override-redirect windows: its tooltips and menus.
std::vector<TopLevelWindow> popupWindowsOf(Display* display, pid_t pid);

std::optional<TopLevelWindow> findWindow(Display* display, Window id);

// A property of 32-bit items (CARDINAL, WINDOW, ATOM: Xlib hands each as a
// long), by its name; nothing when the window has none of that type.
std::vector<long> windowProperty(Display* display, Window window, const char* name, Atom type);

// Whether a window manager runs: it marks the root with its check window.
bool windowManagerRuns(Display* display);

}  // namespace ninefold::e2e

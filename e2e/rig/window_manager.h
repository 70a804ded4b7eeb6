#pragma once
// A real window manager on the rig's X server, as on a Linux desktop, from
// Debian's packages and headless, one of each kind that the window meets:
// - Openbox (--sm-disable, Debian's own configuration: Alt+drag moves a
//   window, Alt+F4 closes it), which lets a window refuse a move;
// - metacity (GNOME Flashback; Super+drag), which does not while the user
//   drags the window;
// - i3, which tiles a window on Alt+Shift+space and gives it the whole
//   screen then (floating, a window of a fixed size keeps its own); as the
//   rig has it, without a bar, and as Debian ships it, with a bar, where a
//   tiled window is smaller than the screen;
// - jwm (Debian's configuration; Alt+drag), which ends a drag when the
//   window is placed elsewhere while the user holds it;
// - spectrwm (Debian's configuration, a bar at the top), which tiles every
//   window as it maps it and floats it on Alt+t.
// And what a pager, a taskbar or a script asks a window manager for,
// through the EWMH protocol (client messages to the root window).

#include <X11/X.h>
#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/rig/child_process.h"
#include "e2e/rig/geometry.h"
#include "e2e/rig/polling.h"

namespace ninefold::e2e {

enum class WindowManagerKind { openbox, metacity, i3, i3WithBar, jwm, spectrwm };

std::string nameOf(WindowManagerKind kind);
// The key that the user holds to drag a window by any spot of it.
KeySym dragModifierOf(WindowManagerKind kind);

class WindowManager {
 public:
  // Starts the window manager on `displayName` and waits until it manages
  // the screen; throws std::runtime_error, naming the log, when it does
  // not. Its log and configuration go to `scratchFolder`.
  WindowManager(Display* display, const std::string& displayName, WindowManagerKind kind,
                const std::filesystem::path& scratchFolder);
  // Any other manager, by its command line, `name` for the messages.
  WindowManager(Display* display, const std::string& displayName, const std::string& name,
                const std::vector<std::string>& commandLine,
                const std::filesystem::path& scratchFolder);
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // Ends it; it gives the windows it manages back to the root window.
  ~WindowManager();

 private:
  void start(const std::string& displayName, const std::string& name,
             const std::vector<std::string>& commandLine,
             const std::filesystem::path& scratchFolder,
             const std::function<bool()>& managesTheScreen);

  Display* display_;
  std::unique_ptr<ChildProcess> process_;
};

// The requests, each as a pager or the user would send it (EWMH source 2).
void askToMoveAndResize(Display* display, Window client, Rect area);  // _NET_MOVERESIZE_WINDOW
void askForFullScreen(Display* display, Window client, bool on);      // _NET_WM_STATE
void askToMaximize(Display* display, Window client);                  // both directions
void askForKeyboardMove(Display* display, Window client);  // _NET_WM_MOVERESIZE, by the keys
void askToMinimize(Display* display, Window client);       // WM_CHANGE_STATE, iconic
void askToActivate(Display* display, Window client);       // _NET_ACTIVE_WINDOW, restores

// What the window manager says of its windows.
std::vector<Window> managedWindows(Display* display);               // _NET_CLIENT_LIST
std::vector<std::string> stateOf(Display* display, Window client);  // _NET_WM_STATE, by name
bool isMinimized(Display* display, Window client);                  // WM_STATE iconic
std::vector<long> frameExtents(Display* display, Window client);    // _NET_FRAME_EXTENTS
// The window that the manager's own keys (Alt+F4, Alt+Shift+space) act on:
// its active one (_NET_ACTIVE_WINDOW), which it sets in its own time.
Window activeWindow(Display* display);

// Whether another client has taken the keyboard, as a window manager does
// for its move by the keys, in its own time after the request: the X
// server tells the focus window and the root of the grab (focus events of
// the mode NotifyGrab), so the watch takes nothing from anyone.
class KeyboardGrabWatch {
 public:
  // Watches from now on; `focus`: the window that has the keyboard focus.
  KeyboardGrabWatch(Display* display, Window focus);
  KeyboardGrabWatch(const KeyboardGrabWatch&) = delete;
  KeyboardGrabWatch& operator=(const KeyboardGrabWatch&) = delete;
  ~KeyboardGrabWatch();

  bool waitForGrab(std::chrono::milliseconds timeout);

 private:
  Display* display_;
  Window focus_;
};

// The notices of the window's place and size (ConfigureNotify, the X
// server's and the manager's own), so that a test can tell when the window
// and its manager have done with each other.
class ConfigureWatch {
 public:
  // Watches from now on.
  ConfigureWatch(Display* display, Window client);
  ConfigureWatch(const ConfigureWatch&) = delete;
  ConfigureWatch& operator=(const ConfigureWatch&) = delete;
  ~ConfigureWatch();

  // True once no notice came for `quiet`, and at least `atLeast` came
  // since the watch began; false when that is not so within `timeout`.
  bool waitUntilQuiet(milliseconds quiet, milliseconds timeout, int atLeast = 0);
  int notices() const { return notices_; }

 private:
  void take();

  Display* display_;
  Window client_;
  int notices_ = 0;
  Clock::time_point lastNotice_;
};

}  // namespace ninefold::e2e

/*
 * Starts a real window manager as a child process and lets a test talk to it over X. A kind is
 * turned into a command line, with a configuration written first where i3 needs one, and start()
 * launches it and polls until the screen is managed. Requests leave as client messages to the root
 * window and return before the manager has acted, so a test polls the property readers or a watch
 * for the outcome. The two watches select events on the shared connection, read them by polling
 * and clear the selection when they end.
 */
#include "e2e/rig/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "e2e/rig/polling.h"
#include "e2e/rig/x_windows.h"

namespace ninefold::e2e {
namespace {

constexpr long sourceUser =
    2;  // EWMH: "pagers and other clients that represent direct user actions"

// i3 as a user has it after its first start, with no bar: Mod1 (Alt) as
// the modifier, Alt+Shift+space toggling a window between floating and tiled.
constexpr const char* i3Configuration =
    "floating_modifier Mod1\n"
    "bindsym Mod1+Shift+space floating toggle\n"
    "focus_follows_mouse no\n";

// i3 as Debian ships it: the same keys, and a bar at the bottom of the
// screen; without its wizard, which takes the keyboard at the first start.
void writeShippedI3Configuration(const std::filesystem::path& file) {
  std::ifstream shipped("/etc/i3/config");
  if (!shipped) throw std::runtime_error("i3's own configuration, /etc/i3/config, is missing");
  std::ofstream out(file);
  for (std::string line; std::getline(shipped, line);) {
    // Only a line that begins with this text is dropped; one that has it after a "#" or an indent
    // is copied as it is.
    if (!line.starts_with("exec i3-config-wizard")) out << line << '\n';
  }
}

std::vector<std::string> commandLineOf(WindowManagerKind kind,
                                       const std::filesystem::path& scratchFolder) {
  switch (kind) {
    case WindowManagerKind::openbox:
      return {"/usr/bin/openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"};
    case WindowManagerKind::metacity: return {"/usr/bin/metacity", "--replace"};
    case WindowManagerKind::i3: {
      const std::filesystem::path configuration = scratchFolder / "i3.config";
      // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
      // closed before i3 is started on it.
      std::ofstream(configuration) << i3Configuration;
      return {"/usr/bin/i3", "-c", configuration.string()};
    }
    case WindowManagerKind::i3WithBar: {
      const std::filesystem::path configuration = scratchFolder / "i3-with-bar.config";
      writeShippedI3Configuration(configuration);
      return {"/usr/bin/i3", "-c", configuration.string()};
    }
    case WindowManagerKind::jwm: return {"/usr/bin/jwm", "-f", "/etc/jwm/system.jwmrc"};
    case WindowManagerKind::spectrwm: return {"/usr/bin/spectrwm"};  // /etc/spectrwm.conf
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  throw std::logic_error("no such window manager");
}

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

// `data` fills the message's five longs from the front: items past the fifth are dropped, and
// missing ones stay 0 from the initialisation of `event`. The event mask is what brings the
// message to the client that holds the root's redirection, the window manager. XSync makes sure
// that the server has the message, not that the manager has answered it.
void sendToRoot(Display* display, Window client, const char* message, std::vector<long> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = atom(display, message);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
}

// A watch's end: the rig's connection selects nothing on `windows` again,
// and the events still queued go. A watched window may be gone by now.
void stopWatching(Display* display, std::initializer_list<Window> windows) {
  // Errors of earlier requests arrive here, under the handler that was set before, and are not
  // swallowed by the one below.
  XSync(display, False);
  // Xlib's default handler ends the process on an error such as BadWindow, which a window that is
  // gone would cause here. The handler is shared by the whole process, so it is put back
  // afterwards.
  auto* previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  for (const Window window : windows) XSelectInput(display, window, NoEventMask);
  // Collects the errors of the calls above while they are still ignored; True also discards every
  // event queued on this connection, not just those of `windows`.
  XSync(display, True);
  XSetErrorHandler(previousHandler);
}

}  // namespace

std::string nameOf(WindowManagerKind kind) {
  switch (kind) {
    case WindowManagerKind::openbox: return "Openbox";
    case WindowManagerKind::metacity: return "metacity";
    case WindowManagerKind::i3: return "i3";
    case WindowManagerKind::i3WithBar: return "i3 with its bar";
    case WindowManagerKind::jwm: return "jwm";
    case WindowManagerKind::spectrwm: return "spectrwm";
  }
  return "?";
}

KeySym dragModifierOf(WindowManagerKind kind) {
  return kind == WindowManagerKind::metacity ? XK_Super_L : XK_Alt_L;
}

WindowManager::WindowManager(Display* display, const std::string& displayName,
                             WindowManagerKind kind, const std::filesystem::path& scratchFolder)
    : display_(display) {
  start(displayName, nameOf(kind), commandLineOf(kind, scratchFolder), scratchFolder,
        [this] { return windowManagerRuns(display_); });
}

WindowManager::WindowManager(Display* display, const std::string& displayName,
                             const std::string& name, const std::vector<std::string>& commandLine,
                             const std::filesystem::path& scratchFolder)
    : display_(display) {
  // Not every manager says so by EWMH (xmonad's default does not); each
  // takes the redirection of the root window's children.
  start(displayName, name, commandLine, scratchFolder, [this] {
    XWindowAttributes root{};
    XGetWindowAttributes(display_, DefaultRootWindow(display_), &root);
    // all_event_masks joins the selections of all clients, so another client's redirection shows
    // here; your_event_mask would hold only the rig's own.
    return windowManagerRuns(display_) || (root.all_event_masks & SubstructureRedirectMask) != 0;
  });
}

void WindowManager::start(const std::string& displayName, const std::string& name,
                          const std::vector<std::string>& commandLine,
                          const std::filesystem::path& scratchFolder,
                          const std::function<bool()>& managesTheScreen) {
  const std::filesystem::path logFile = scratchFolder / "window-manager.log";
  Launch launch;
  launch.arguments = commandLine;
  launch.environment = {{"DISPLAY", displayName}};
  launch.outputFile = logFile;
  process_ = std::make_unique<ChildProcess>(launch);
  // The wait also ends when the process does, so a manager that fails at once is reported without
  // waiting out the 15 seconds. False here means that it still runs but has not taken the screen;
  // the check below tells an early end from success.
  if (!waitUntil([&] { return !process_->running() || managesTheScreen(); }, milliseconds(15000))) {
    throw std::runtime_error(name + " did not take the screen; see " + logFile.string());
  }
  if (!process_->running()) throw std::runtime_error(name + " ended; see " + logFile.string());
}

WindowManager::~WindowManager() {
  // process_ is set here, because a constructor whose start() threw leaves no object to destroy.
  // The result of the wait is not used: after 5 seconds the destructor simply goes on.
  process_->end();
  // Its check window goes with it; the next test may start on a bare server.
  waitUntil([&] { return !windowManagerRuns(display_); }, milliseconds(5000));
}

void askToMoveAndResize(Display* display, Window client, Rect area) {
  constexpr long northWestGravity = 1;
  // Bits 8 to 11 say that x, y, width and height are all given, and the source goes in from bit
  // 12: 0x1 | 0xf00 | 0x2000 = 0x2f01.
  constexpr long allFourGiven = 0xf << 8;
  sendToRoot(display, client, "_NET_MOVERESIZE_WINDOW",
             {northWestGravity | allFourGiven | sourceUser << 12, area.x, area.y, area.width,
              area.height});
}

// The first item is the action, 1 to add the state and 0 to remove it, so asking twice does not
// toggle it. The third is a second state to change along with it, here none.
void askForFullScreen(Display* display, Window client, bool on) {
  sendToRoot(
      display, client, "_NET_WM_STATE",
      {on ? 1 : 0, static_cast<long>(atom(display, "_NET_WM_STATE_FULLSCREEN")), 0, sourceUser});
}

void askToMaximize(Display* display, Window client) {
  sendToRoot(display, client, "_NET_WM_STATE",
             {1, static_cast<long>(atom(display, "_NET_WM_STATE_MAXIMIZED_VERT")),
              static_cast<long>(atom(display, "_NET_WM_STATE_MAXIMIZED_HORZ")), sourceUser});
}

void askForKeyboardMove(Display* display, Window client) {
  constexpr long moveByKeyboard = 10;
  sendToRoot(display, client, "_NET_WM_MOVERESIZE", {0, 0, moveByKeyboard, 0, sourceUser});
}

void askToMinimize(Display* display, Window client) {
  sendToRoot(display, client, "WM_CHANGE_STATE", {IconicState});
}

void askToActivate(Display* display, Window client) {
  sendToRoot(display, client, "_NET_ACTIVE_WINDOW", {sourceUser, CurrentTime, 0});
}

std::vector<Window> managedWindows(Display* display) {
  std::vector<Window> windows;
  for (long id :
       windowProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
    windows.push_back(static_cast<Window>(id));
  }
  return windows;
}

std::vector<std::string> stateOf(Display* display, Window client) {
  std::vector<std::string> names;
  for (long state : windowProperty(display, client, "_NET_WM_STATE", XA_ATOM)) {
    // Xlib allocates the name, so it is copied and then freed; an atom without a name is left out
    // of the result.
    if (char* name = XGetAtomName(display, static_cast<Atom>(state))) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

bool isMinimized(Display* display, Window client) {
  // The type of this property is the atom WM_STATE itself, not CARDINAL. A window without the
  // property counts as not minimized.
  const Atom wmState = atom(display, "WM_STATE");
  const std::vector<long> state = windowProperty(display, client, "WM_STATE", wmState);
  return !state.empty() && state[0] == IconicState;
}

std::vector<long> frameExtents(Display* display, Window client) {
  return windowProperty(display, client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
}

Window activeWindow(Display* display) {
  const std::vector<long> active =
      windowProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? None : static_cast<Window>(active.front());
}

KeyboardGrabWatch::KeyboardGrabWatch(Display* display, Window focus)
    : display_(display), focus_(focus) {
  // The rig's connection selects nothing else, so these masks are its own.
  XSelectInput(display_, focus_, FocusChangeMask);
  XSelectInput(display_, DefaultRootWindow(display_), FocusChangeMask);
  // The server has the selection before the constructor returns, so a grab that a test asks for
  // next is not missed.
  XSync(display_, False);
}

KeyboardGrabWatch::~KeyboardGrabWatch() {
  stopWatching(display_, {focus_, DefaultRootWindow(display_)});
}

// Each poll fetches what the server has sent and removes focus events up to the first grab;
// ordinary focus changes are dropped on the way. A grab made after construction but before this
// call counts too, as its event is still queued.
bool KeyboardGrabWatch::waitForGrab(std::chrono::milliseconds timeout) {
  return waitUntil(
      [&] {
        XSync(display_, False);
        for (XEvent event; XCheckMaskEvent(display_, FocusChangeMask, &event);) {
          if (event.xfocus.mode == NotifyGrab) return true;
        }
        return false;
      },
      timeout);
}

// lastNotice_ starts at the present, so with no notice at all the quiet time runs from
// construction.
ConfigureWatch::ConfigureWatch(Display* display, Window client)
    : display_(display), client_(client), lastNotice_(Clock::now()) {
  // The rig's connection selects nothing else on the window.
  XSelectInput(display_, client_, StructureNotifyMask);
  XSync(display_, False);
}

ConfigureWatch::~ConfigureWatch() { stopWatching(display_, {client_}); }

// The mask also brings map, unmap and destroy events, which are taken off the queue but not
// counted. A notice gets the time at which it is read, so a late poll can only lengthen the quiet
// time. notices() changes only through this method.
void ConfigureWatch::take() {
  XSync(display_, False);
  for (XEvent event; XCheckWindowEvent(display_, client_, StructureNotifyMask, &event);) {
    if (event.type != ConfigureNotify) continue;
    ++notices_;
    lastNotice_ = Clock::now();
  }
}

// `atLeast` counts from construction, not from this call. With `quiet` at 200 ms and notices read
// at 0 and 150 ms, the wait can succeed from 350 ms on; with `atLeast` at 3 it would go on for a
// third notice until `timeout`.
bool ConfigureWatch::waitUntilQuiet(milliseconds quiet, milliseconds timeout, int atLeast) {
  return waitUntil(
      [&] {
        take();
        return notices_ >= atLeast && Clock::now() - lastNotice_ >= quiet;
      },
      timeout);
}

}  // namespace ninefold::e2e

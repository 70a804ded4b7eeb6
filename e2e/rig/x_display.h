#pragma once
// One Xlib connection to a display, closed when it goes.

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace ninefold::e2e {

class XDisplay {
 public:
  static std::unique_ptr<XDisplay> open(const std::string& name);  // nullptr if it cannot
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  ~XDisplay() { XCloseDisplay(display_); }

  Display* get() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }

 private:
  explicit XDisplay(Display* display) : display_(display) {}
  Display* display_;
};

}  // namespace ninefold::e2e

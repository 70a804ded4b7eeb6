/*
 * Opens a named X display and hands the caller sole ownership of its connection.
 */
#include "e2e/rig/x_display.h"

namespace ninefold::e2e {

std::unique_ptr<XDisplay> XDisplay::open(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) return nullptr;
  return std::unique_ptr<XDisplay>(new XDisplay(display));
}

}  // namespace ninefold::e2e

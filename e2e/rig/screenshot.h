#pragma once
// What the screen shows: a region of the root window read with XGetImage.
// Override-redirect windows such as tooltips are part of it; the mouse
// cursor is not.

#include <X11/Xlib.h>

#include "e2e/rig/geometry.h"
#include "e2e/rig/image.h"

namespace ninefold::e2e {

Image captureScreen(Display* display, Rect screenArea);

}  // namespace ninefold::e2e

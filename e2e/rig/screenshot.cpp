/*
 * Reads a rectangle of the root window from the X server and converts it pixel by pixel into an
 * Image of the same size.
 */
#include "e2e/rig/screenshot.h"

#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>

namespace ninefold::e2e {
namespace {

// The 8-bit value of one colour channel of an X pixel, whatever its mask.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long maximum = mask >> shift;
  // Scales the field so that its maximum becomes 255: with mask 0xf800 the shift is 11 and the
  // maximum 31, so a field of 16 gives 131.
  return std::uint8_t(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

Image captureScreen(Display* display, Rect screenArea) {
  // The rectangle must lie within the root window, or the server answers with BadMatch.
  XImage* shot =
      XGetImage(display, DefaultRootWindow(display), screenArea.x, screenArea.y,
                unsigned(screenArea.width), unsigned(screenArea.height), AllPlanes, ZPixmap);
  if (shot == nullptr) throw std::runtime_error("XGetImage failed");
  Image image(screenArea.width, screenArea.height);
  for (int y = 0; y < screenArea.height; ++y) {
    for (int x = 0; x < screenArea.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      image.set(x, y,
                {channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                 channel(pixel, shot->blue_mask)});
    }
  }
  XDestroyImage(shot);
  return image;
}

}  // namespace ninefold::e2e

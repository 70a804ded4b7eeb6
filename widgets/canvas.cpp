/*
 * Draws fills and pictures straight into a caller's buffer of 32-bit pixels. Both drawing calls
 * here cut their rectangle to clip_, return if nothing is left, call beforePixelWrite and only
 * then write, row by row.
 */
#include "widgets/canvas.h"

#include <algorithm>

namespace widgets {

PixelCanvas::PixelCanvas(std::uint32_t* pixels, int width, int height)
    : pixels_(pixels), width_(width), height_(height), clip_{0, 0, width, height} {}

// Cutting to the buffer here is what keeps the drawing loops in bounds, as they check nothing but
// clip_.
void PixelCanvas::setClip(const Rect& clip) { clip_ = clip.intersect({0, 0, width_, height_}); }

std::uint32_t PixelCanvas::resolve(TColor colour) const {
  // Without a system to ask, system colours get their usual default values.
  if (isSystemColour(colour)) {
    switch (systemColourIndex(colour)) {
      case 5: return 0xFFFFFF;   // window
      case 15: return 0xF0F0F0;  // button face
      default: return 0x000000;
    }
  }
  return (static_cast<std::uint32_t>(redOf(colour)) << 16) |
         (static_cast<std::uint32_t>(greenOf(colour)) << 8) | blueOf(colour);
}

void PixelCanvas::fillRect(const Rect& rect, TColor colour) {
  const Rect area = rect.intersect(clip_);
  if (area.empty()) return;
  beforePixelWrite();
  const std::uint32_t value = resolve(colour);
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * width_;
    std::fill(row + area.left, row + area.right, value);
  }
}

void PixelCanvas::drawPicture(const Picture& picture, Point topLeft) {
  const Rect placed = Rect::fromBounds(topLeft.x, topLeft.y, picture.width(), picture.height());
  const Rect area = placed.intersect(clip_);
  if (area.empty()) return;
  beforePixelWrite();
  for (int y = area.top; y < area.bottom; ++y) {
    const int sourceY = y - topLeft.y;
    // Skips what the clip cut off on the left: a picture placed at x = -3 with the clip starting
    // at 0 is read from its column 3.
    const std::uint32_t* source = picture.row(sourceY) + (area.left - topLeft.x);
    std::uint32_t* target = pixels_ + static_cast<std::size_t>(y) * width_ + area.left;
    const int count = area.width();
    if (!picture.transparent()) {
      std::copy_n(source, count, target);
      continue;
    }
    // Pixels not marked as drawn leave the target as it was.
    const std::uint8_t* drawn = picture.drawnRow(sourceY) + (area.left - topLeft.x);
    for (int i = 0; i < count; ++i) {
      if (drawn[i]) target[i] = source[i];
    }
  }
}

}  // namespace widgets

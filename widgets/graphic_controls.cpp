/*
 * Changes to an image or label store the new state and then invalidate; painting later draws from
 * what was stored.
 */
#include "widgets/graphic_controls.h"

namespace widgets {

void TImage::setPicture(const Bitmap& bitmap, bool transparent) {
  picture_ = Picture(bitmap, transparent);
  setBounds(Rect::fromBounds(left(), top(), picture_.width(), picture_.height()));
  invalidate();
}

void TImage::paint(Canvas& canvas) const { canvas.drawPicture(picture_, {left(), top()}); }

// The picture is drawn whole at the image's corner, whatever its bounds.
bool TImage::hidesBelow(const Rect& area) const {
  if (picture_.transparent()) return false;
  const Rect drawn = Rect::fromBounds(left(), top(), picture_.width(), picture_.height());
  // The area is hidden only if the intersection cuts nothing off: a 10 by 10 picture at (0, 0)
  // hides {2, 2, 8, 8} but not {5, 5, 12, 12}.
  return drawn.intersect(area) == area;
}

void TLabel::setCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_.assign(caption);
  invalidate();
}

void TLabel::setFont(const TFont& font) {
  font_ = font;
  invalidate();
}

void TLabel::paint(Canvas& canvas) const { canvas.drawText(caption_, boundsRect(), font_); }

}  // namespace widgets

/*
 * Holds what pictures and labels show; a change asks for a repaint, and paint later draws from the
 * stored state.
 */
#include "widgets/graphic_controls.h"

namespace widgets {

void TImage::setPicture(const Bitmap& bitmap, bool transparent) {
  picture_ = Picture(bitmap, transparent);
  // The corner is kept and the size comes from the picture, so a position set earlier survives.
  setBounds(Rect::fromBounds(left(), top(), picture_.width(), picture_.height()));
  invalidate();
}

void TImage::paint(Canvas& canvas) const { canvas.drawPicture(picture_, {left(), top()}); }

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

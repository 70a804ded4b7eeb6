#pragma once
// The windowless controls: pictures and text labels.

#include <string>
#include <string_view>

#include "widgets/control.h"

namespace widgets {

// Shows a stored picture at its own size; a transparent one leaves out the
// pixels of the colour of its bottom-left pixel.
class TImage : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

  void setPicture(const Bitmap& bitmap, bool transparent);

  void paint(Canvas& canvas) const override;
  bool hidesBelow(const Rect& area) const override;

 private:
  Picture picture_;
};

// One line of text, left-aligned at the top of a fixed rectangle, with no
// background; text beyond the width is cut off.
class TLabel : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

  const std::string& caption() const { return caption_; }
  // Setting the text the label already holds changes nothing, not even a
  // repaint: the search writes its labels on every tick.
  void setCaption(std::string_view caption);

  const TFont& font() const { return font_; }
  void setFont(const TFont& font);

  void paint(Canvas& canvas) const override;

 private:
  std::string caption_;
  TFont font_;
};

}  // namespace widgets

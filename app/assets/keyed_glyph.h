#pragma once
// The image buttons are drawn transparently: the window leaves out every
// pixel of exactly the colour of the bottom-left pixel, pure black here. A
// glyph therefore needs a background of exact black and no exact black of
// its own, or it would get holes.

#include "app/assets/raster.h"
#include "widgets/bitmap.h"

namespace assets {

// Pixels that the shapes cover by less than `threshold` become the
// transparent black; all others keep their colour, lifted where needed to
// the darkest grey that still shows.
widgets::Bitmap keyedGlyph(const Raster& raster, double threshold = 0.3);

}  // namespace assets

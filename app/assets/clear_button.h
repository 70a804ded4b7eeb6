#pragma once
// The 14 x 14 clear-file button: a round grey knob with a small pinkish-red
// cross, on the transparent black.

#include "widgets/bitmap.h"

namespace assets {

inline constexpr int clearButtonSize = 14;
inline constexpr widgets::Rgb clearCrossColour{255, 129, 129};

widgets::Bitmap drawClearButton();

}  // namespace assets

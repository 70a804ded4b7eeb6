#pragma once
// The three 40 x 29 image buttons: swirls of metal blades about a centre,
// each of its own kind, on the transparent black.

#include "widgets/bitmap.h"

namespace assets {

inline constexpr int bladeButtonWidth = 40;
inline constexpr int bladeButtonHeight = 29;

widgets::Bitmap drawStartButton();
widgets::Bitmap drawExitButton();
widgets::Bitmap drawAuthorButton();

}  // namespace assets

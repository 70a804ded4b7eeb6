#pragma once
// The 215 x 65 author picture: three centred lines of blocky capitals in
// greyish blue on black.

#include "widgets/bitmap.h"

namespace assets {

inline constexpr int creditsWidth = 215;
inline constexpr int creditsHeight = 65;
inline constexpr widgets::Rgb creditsInk{127, 168, 192};

widgets::Bitmap drawCredits();

}  // namespace assets

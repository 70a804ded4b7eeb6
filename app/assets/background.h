#pragma once
// The window's background pictures: a grey gradient under a metal ornament
// of horns, with or without the black panel behind the list of hits.

#include "widgets/bitmap.h"

namespace assets {

inline constexpr int backgroundWidth = 400;
inline constexpr int backgroundHeight = 300;

// The black panel behind the list, inclusive corners.
inline constexpr int panelLeft = 169, panelTop = 156, panelRight = 394, panelBottom = 295;

// The gradient and the ornament, which runs on through the panel's area.
widgets::Bitmap drawBackground();

// The same picture with the black panel behind the list of hits.
widgets::Bitmap withListPanel(widgets::Bitmap background);

}  // namespace assets

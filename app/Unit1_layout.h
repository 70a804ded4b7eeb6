#pragma once
// The stored layout of the main window.

#include <span>

#include "search/search.h"
#include "widgets/layout.h"

extern const widgets::FormRecord form1Record;
extern const std::span<const widgets::ControlRecord> form1Layout;

// Text colour of the labels and the target editor: the light steel blue of
// the list's normal background, which the search sets.
inline constexpr widgets::TColor clLightSteelBlue = ninefold::listNormalColour;

// The places the layout gives and the handlers move controls to.

// The width the first activation cuts the window to (its stored client
// area is wider): the strip beyond it, with xxx and the left end of
// authback, is never seen.
inline constexpr int visibleWidth = 400;

// A control is hidden by moving its left edge here, far outside the window,
// and shown by moving it back.
inline constexpr int parkedLeft = 10000;
// The column of the five labels, and the target editor's place when open:
// right over the target label.
inline constexpr int labelsLeft = 32;
inline constexpr int numbTOpenLeft = labelsLeft;
// While a mouse button holds an image button down, its picture sits this
// far to the right and down.
inline constexpr int pressOffset = 2;
// The list and the author picture take turns in the black area of the
// background.
inline constexpr int st2ShownLeft = 173;
inline constexpr int authbackShownLeft = 174;

#pragma once
// The stored layout of the main window.

#include <span>

#include "widgets/layout.h"

extern const widgets::FormRecord form1Record;
extern const std::span<const widgets::ControlRecord> form1Layout;

// Text colour of the labels and the target editor; also the list's normal
// background.
inline constexpr widgets::TColor clLightSteelBlue = 13282948;  // red 132, green 174, blue 202

// The places the layout gives and the handlers move controls to.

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

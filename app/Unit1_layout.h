#pragma once
// The stored layout of the main window.

#include <span>

#include "widgets/layout.h"

extern const widgets::FormRecord form1Record;
extern const std::span<const widgets::ControlRecord> form1Layout;

// Text colour of the labels and the target editor; also the list's normal
// background.
inline constexpr widgets::TColor clLightSteelBlue = 13282948;  // red 132, green 174, blue 202

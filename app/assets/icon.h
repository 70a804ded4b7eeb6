#pragma once
// The program icon, 32 x 32 in 256 colours: dark blades swirling about the
// default target number.

#include "app/assets/ico_file.h"

namespace assets {

inline constexpr int iconSize = 32;
inline constexpr widgets::Rgb iconBlue{0, 122, 185};

IndexedIcon drawIcon();

}  // namespace assets

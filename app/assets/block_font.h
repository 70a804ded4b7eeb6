#pragma once
// A tiny blocky font of capitals, digits and a few signs, 5 x 7 cells, for
// the credits picture and the icon's digits.

#include <array>
#include <string_view>

namespace assets {

inline constexpr int glyphColumns = 5;
inline constexpr int glyphRows = 7;

// Rows top to bottom, '#' for an inked cell. Throws std::invalid_argument
// for a character the font does not have.
const std::array<std::string_view, glyphRows>& glyphOf(char c);

// Whether cell (column, row) of `c` is inked.
bool inked(char c, int column, int row);

}  // namespace assets

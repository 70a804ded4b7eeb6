#include "app/assets/icon.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/assets/blade.h"
#include "app/assets/block_font.h"

namespace assets {
namespace {

enum Ink : std::uint8_t { black, darkGrey, midGrey, blue, light };

const widgets::Rgb inks[] = {{0, 0, 0}, {64, 64, 64}, {128, 128, 128}, iconBlue, {240, 240, 240}};

// Clockwise from the top; two of each dark, one mid-grey, one blue.
constexpr Ink bladeInks[] = {blue, black, darkGrey, midGrey, black, darkGrey};
constexpr std::string_view number = "100";

const Vec2 centre{15.5, 15.5};

std::vector<Blade> blades() {
  std::vector<Blade> result;
  const int count = static_cast<int>(std::size(bladeInks));
  for (int k = 0; k < count; ++k) {
    const double start = -90 + k * 360.0 / count;
    const SpiralArc arc{centre, 3, 15.8, start * degrees, (start + 105) * degrees};
    result.emplace_back(spiral(arc, 40), sickleProfile(3.8, 0.45, 0.5, 0.4));
  }
  return result;
}

// The ink on top at a point, or nothing outside the swirl.
int inkAt(const std::vector<Blade>& swirl, Vec2 p) {
  if (length(p - centre) < 4) return black;
  int ink = -1;
  for (std::size_t k = 0; k < swirl.size(); ++k) {
    if (auto hit = swirl[k].probe(p); hit && hit->depth > 0) ink = bladeInks[k];
  }
  return ink;
}

// Each pixel takes the ink that covers most of it; pixels the swirl covers
// by less than half stay transparent. No blending: the icon keeps to its
// few inks.
void paintSwirl(IndexedIcon& icon) {
  const std::vector<Blade> swirl = blades();
  constexpr int grid = 8;
  for (int y = 0; y < iconSize; ++y) {
    for (int x = 0; x < iconSize; ++x) {
      int counts[std::size(inks)] = {};
      int covered = 0;
      for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
          const int ink = inkAt(swirl, {x + (i + 0.5) / grid - 0.5, y + (j + 0.5) / grid - 0.5});
          if (ink < 0) continue;
          ++counts[ink];
          ++covered;
        }
      }
      const auto at = static_cast<std::size_t>(y * iconSize + x);
      icon.transparent[at] = covered * 2 < grid * grid;
      icon.indices[at] = static_cast<std::uint8_t>(
          std::max_element(std::begin(counts), std::end(counts)) - counts);
    }
  }
}

// The number in light pixels across the middle, ringed with black so that
// it stands out from every blade.
void paintNumber(IndexedIcon& icon) {
  const int width = static_cast<int>(number.size()) * (glyphColumns + 1) - 1;
  const int left = (iconSize - width + 1) / 2, top = (iconSize - glyphRows) / 2;
  auto litAt = [&](int x, int y) {
    const int column = x - left, row = y - top;
    if (column < 0 || row < 0 || row >= glyphRows || column >= width) return false;
    const int cell = column % (glyphColumns + 1);
    return cell < glyphColumns &&
           inked(number[static_cast<std::size_t>(column / (glyphColumns + 1))], cell, row);
  };
  for (int y = 0; y < iconSize; ++y) {
    for (int x = 0; x < iconSize; ++x) {
      bool ringed = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) ringed = ringed || litAt(x + dx, y + dy);
      }
      if (!ringed) continue;
      const auto at = static_cast<std::size_t>(y * iconSize + x);
      icon.transparent[at] = false;
      icon.indices[at] = litAt(x, y) ? light : black;
    }
  }
}

}  // namespace

IndexedIcon drawIcon() {
  IndexedIcon icon;
  icon.size = iconSize;
  std::copy(std::begin(inks), std::end(inks), icon.palette.begin());
  icon.indices.assign(iconSize * iconSize, black);
  icon.transparent.assign(iconSize * iconSize, true);
  paintSwirl(icon);
  paintNumber(icon);
  return icon;
}

}  // namespace assets

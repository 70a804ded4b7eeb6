#include "app/assets/blade_buttons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/assets/blade.h"
#include "app/assets/keyed_glyph.h"
#include "app/assets/metal.h"

namespace assets {
namespace {

const Vec2 centre{19.5, 14};

struct Swirl {
  int blades;
  double phase;       // angle of the first blade's root, degrees
  double sweep;       // degrees the blades turn from root to tip; < 0 turns anticlockwise
  double rootRadius;  // where the blades leave the hub
  double tipRadius;
  double squash;     // vertical scale of the swirl, to fill the wide picture
  double width;      // widest half-width of a blade
  double widestAt;   // where along the blade it is widest, 0..1
  double rootShare;  // root half-width as a share of the widest
  double bevel;      // steepness of the blades' two facets
  double hubRadius;  // 0 for no hub
  double tone;
};

std::vector<Blade> bladesOf(const Swirl& swirl) {
  std::vector<Blade> blades;
  for (int k = 0; k < swirl.blades; ++k) {
    const double start = swirl.phase + k * 360.0 / swirl.blades;
    const SpiralArc arc{centre,
                        swirl.rootRadius,
                        swirl.tipRadius,
                        start * degrees,
                        (start + swirl.sweep) * degrees,
                        swirl.squash};
    blades.emplace_back(spiral(arc, 40),
                        sickleProfile(swirl.width, swirl.widestAt, swirl.rootShare, 0.4));
  }
  return blades;
}

const Finish bladeFinish{0.05, 0.85, 0.6, 16, 0.15};

Sample bladeSample(const Swirl& swirl, const BladeHit& hit) {
  const double light = brightness(ridgeNormal(hit, swirl.bevel), bladeFinish);
  // A dark edge line keeps neighbouring blades apart and outlines the glyph.
  const double edge = smoothstep(0.15, 0.9, hit.depth);
  return {grey(swirl.tone * light) * mix(0.08, 1, edge), 1};
}

Sample hubSample(const Swirl& swirl, Vec2 p) {
  const Vec2 offset = p - centre;
  const double r = length(offset) / swirl.hubRadius;
  const Vec3 normal{offset.x / swirl.hubRadius, offset.y / swirl.hubRadius,
                    std::sqrt(std::max(0.0, 1 - r * r))};
  const double edge = smoothstep(1, 0.75, r);
  return {grey(swirl.tone * brightness(normal, bladeFinish)) * mix(0.08, 1, edge), 1};
}

// Like the ornament behind them, the buttons cast a hard black shadow down
// and to the right; drawn in near-black, it stays visible.
bool castsShadow(const std::vector<Blade>& blades, Vec2 p) {
  const Vec2 lit = p - Vec2{1.2, 1.4};
  for (const Blade& blade : blades) {
    if (auto hit = blade.probe(lit); hit && hit->depth > 0) return true;
  }
  return false;
}

widgets::Bitmap drawSwirl(const Swirl& swirl) {
  const std::vector<Blade> blades = bladesOf(swirl);
  const Raster raster(bladeButtonWidth, bladeButtonHeight, 6, [&](Vec2 p) {
    if (swirl.hubRadius > 0 && length(p - centre) < swirl.hubRadius) return hubSample(swirl, p);
    Sample sample{{}, 0};
    for (const Blade& blade : blades) {
      if (auto hit = blade.probe(p); hit && hit->depth > 0) sample = bladeSample(swirl, *hit);
    }
    if (sample.cover == 0 && castsShadow(blades, p)) sample = {grey(6), 1};
    return sample;
  });
  return keyedGlyph(raster);
}

}  // namespace

// Three broad sickles turning clockwise about a round hub.
widgets::Bitmap drawStartButton() {
  return drawSwirl({.blades = 3,
                    .phase = -90,
                    .sweep = 165,
                    .rootRadius = 2.5,
                    .tipRadius = 18.5,
                    .squash = 0.74,
                    .width = 4.4,
                    .widestAt = 0.4,
                    .rootShare = 0.45,
                    .bevel = 0.75,
                    .hubRadius = 3.8,
                    .tone = 175});
}

// Four slimmer blades turning the other way.
widgets::Bitmap drawExitButton() {
  return drawSwirl({.blades = 4,
                    .phase = -45,
                    .sweep = -135,
                    .rootRadius = 3,
                    .tipRadius = 18,
                    .squash = 0.74,
                    .width = 3.4,
                    .widestAt = 0.4,
                    .rootShare = 0.5,
                    .bevel = 0.75,
                    .hubRadius = 3.2,
                    .tone = 170});
}

// Six thin spikes, swept far round: the spikiest of the three.
widgets::Bitmap drawAuthorButton() {
  return drawSwirl({.blades = 6,
                    .phase = -90,
                    .sweep = 100,
                    .rootRadius = 3.5,
                    .tipRadius = 18,
                    .squash = 0.74,
                    .width = 2.2,
                    .widestAt = 0.25,
                    .rootShare = 0.6,
                    .bevel = 0.8,
                    .hubRadius = 3.4,
                    .tone = 180});
}

}  // namespace assets

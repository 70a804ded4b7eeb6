#include "app/assets/horn_ornament.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/assets/blade.h"
#include "app/assets/metal.h"

namespace assets {
namespace {

const Vec2 vortex{100, 178};

struct Horn {
  Blade body;
  double tone;             // brightness of the lit metal, 0..255
  double ringSpacing = 0;  // of the rings across the horn, in pixels; 0 for none
  double ringDepth = 1;    // 0 (no rings) .. 1 (deep seams)
  double ringsEnd = 1;     // where along the horn the rings have worn away
};

struct Arm {
  double startAngle, sweep;  // degrees, clockwise from the right
  double reach;              // distance of the tip from the vortex centre
  double root;               // half-width at the root
  double taper;
  double tone;
  int thorns;  // spikes along the outer edge
};

// Ribbed all along, set between the broad arms.
const Arm slimArms[] = {
    {245, 110, 165, 10, 1.0, 175, 0},
    {330, 105, 150, 10, 1.0, 170, 0},
    {60, 100, 140, 9, 1.0, 170, 0},
    {150, 95, 120, 9, 1.0, 165, 0},
};

// Smooth but for fine growth rings at the root.
const Arm broadArms[] = {
    {190, 140, 215, 22, 1.25, 205, 3},
    {285, 135, 225, 20, 1.2, 200, 2},
    {15, 145, 215, 21, 1.25, 205, 3},
    {100, 140, 230, 22, 1.2, 200, 2},
};

SpiralArc arcOf(const Arm& arm, double startRadius) {
  return {vortex, startRadius, arm.reach, arm.startAngle * degrees,
          (arm.startAngle + arm.sweep) * degrees};
}

Horn slimHorn(const Arm& arm) {
  return {Blade(spiral(arcOf(arm, 20), 96), hornProfile(arm.root, arm.taper)), arm.tone, 5, 1, 1};
}

Horn broadHorn(const Arm& arm) {
  return {Blade(spiral(arcOf(arm, 14), 96), hornProfile(arm.root, arm.taper)), arm.tone, 4.5, 0.6,
          0.35};
}

// A black stroke trailing a broad horn on its outer side, as if cut into
// the metal beneath it.
Horn shadowStrokeOf(const Arm& arm) {
  const SpiralArc arc{vortex, 14 + arm.root * 2.2, arm.reach * 0.92,
                      (arm.startAngle + 18) * degrees,
                      (arm.startAngle + arm.sweep * 0.86) * degrees};
  return {Blade(spiral(arc, 72), hornProfile(arm.root * 0.3, 0.9)), 40};
}

// Spikes rooted in the outer edge of a broad horn, leaning the way it turns.
std::vector<Horn> thornsOf(const Arm& arm) {
  std::vector<Horn> thorns;
  const std::vector<Vec2> spine = spiral(arcOf(arm, 14), 96);
  const Profile width = hornProfile(arm.root, arm.taper);
  for (int i = 0; i < arm.thorns; ++i) {
    const double along = 0.3 + 0.17 * i;
    const auto at = static_cast<std::size_t>(along * 95);
    const Vec2 tangent = normalized(spine[at + 1] - spine[at]);
    const Vec2 outward{tangent.y, -tangent.x};
    const double size = width(along);
    const Vec2 root = spine[at] + outward * (size * 0.3);
    const Vec2 tip = root + rotated(outward, 55 * degrees) * (size * 3.2);
    const Vec2 bend = root + rotated(outward, 10 * degrees) * (size * 1.8);
    thorns.push_back(
        {Blade(bezier(root, bend, bend, tip, 24), hornProfile(size * 0.6, 1.2)), arm.tone * 0.95});
  }
  return thorns;
}

// Back to front: the slim horns, then each broad one over its shadow stroke
// and its thorns' roots.
std::vector<Horn> horns() {
  std::vector<Horn> result;
  for (const Arm& arm : slimArms) result.push_back(slimHorn(arm));
  for (const Arm& arm : broadArms) {
    result.push_back(shadowStrokeOf(arm));
    for (Horn& thorn : thornsOf(arm)) result.push_back(std::move(thorn));
    result.push_back(broadHorn(arm));
  }
  return result;
}

const Finish hornFinish{0.06, 0.45, 0.6, 40, 0.45};

// Raised rings: each lit on its rootward slope, with a dark seam between.
double ringLight(const Horn& horn, const BladeHit& hit) {
  if (horn.ringSpacing == 0) return 1;
  const double phase = std::fmod(hit.arc, horn.ringSpacing) / horn.ringSpacing;
  const double slope = 0.85 + 0.3 * std::sin(phase * 2 * std::numbers::pi);
  const double seam =
      0.35 + 0.65 * smoothstep(0.0, 0.12, phase) * (1 - smoothstep(0.88, 1.0, phase));
  const double worn = smoothstep(horn.ringsEnd * 0.6, horn.ringsEnd, hit.along);
  return mix(1, slope * seam, horn.ringDepth * (1 - worn));
}

Colour hornColour(const Horn& horn, const BladeHit& hit) {
  const double light = brightness(tubeNormal(hit, 0.95), hornFinish) * ringLight(horn, hit);
  // The silhouette fades into a black stroke.
  const double rim = std::min(1.4, 0.3 * hit.halfWidth);
  return grey(horn.tone * light) * smoothstep(0, rim + 0.6, hit.depth);
}

// The socket the horns grow from: a notched ring around a dark glassy eye.
Colour socket(Colour behind, Vec2 p) {
  const double distance = length(p - vortex);
  const double ringRadius = 16, ringWidth = 6;
  const double across = (distance - ringRadius) / ringWidth;
  if (std::abs(across) < 1) {
    const Vec2 out = normalized(p - vortex);
    const Vec3 normal{out.x * across, out.y * across, std::sqrt(1 - across * across)};
    const double turn = std::atan2(out.y, out.x) / (2 * std::numbers::pi) * 12;
    const double notch =
        1 - 0.5 * smoothstep(0.82, 0.95, turn - std::floor(turn)) * smoothstep(-0.2, 0.4, across);
    return grey(210 * brightness(normal, hornFinish) * notch) *
           smoothstep(1, 0.8, std::abs(across));
  }
  if (distance < ringRadius - ringWidth) {
    const double r = distance / (ringRadius - ringWidth);
    const double glint = 1 - smoothstep(0.5, 2.2, length(p - (vortex + Vec2{-3, -3})));
    return grey(30 * (1 - r * r) + 4 + 180 * glint);
  }
  return behind;
}

}  // namespace

// A horn with the two shadows it casts down and to the right: a hard one
// that reads as a black stroke along its lower edge and a soft one that sets
// it off the metal behind.
struct HornOrnament::Layer {
  Horn horn;
  Blade hardShadow;
  Blade softShadow;
};

HornOrnament::HornOrnament() {
  for (Horn& horn : horns()) {
    Blade hard = horn.body.shifted({3, 4});
    Blade soft = horn.body.shifted({7, 9});
    layers_.push_back({std::move(horn), std::move(hard), std::move(soft)});
  }
}

HornOrnament::~HornOrnament() = default;

Colour HornOrnament::over(Colour behind, Vec2 p) const {
  Colour colour = behind;
  for (const Layer& layer : layers_) {
    if (auto hit = layer.softShadow.probe(p, 8)) {
      colour = colour * (1 - 0.45 * smoothstep(-8, 2, hit->depth));
    }
    if (auto hit = layer.hardShadow.probe(p, 1)) {
      colour = colour * (1 - 0.92 * smoothstep(-0.5, 0.5, hit->depth));
    }
    if (auto hit = layer.horn.body.probe(p); hit && hit->depth > 0) {
      colour = hornColour(layer.horn, *hit);
    }
  }
  return socket(colour, p);
}

}  // namespace assets

#pragma once
// A blade: a curved stroke that tapers along its spine, the one shape every
// ornament of the skin is built from (horns, sickles, spikes, shadow strokes).

#include <functional>
#include <optional>
#include <vector>

#include "app/assets/raster.h"

namespace assets {

// Points along a cubic Bezier curve from `from` to `to`.
std::vector<Vec2> bezier(Vec2 from, Vec2 pull1, Vec2 pull2, Vec2 to, int points = 48);

// Points along a spiral about `centre`: radius and angle (radians, clockwise
// on screen) both change linearly from start to end. `squash` scales the
// vertical, so that a swirl fits a wide picture.
struct SpiralArc {
  Vec2 centre;
  double startRadius, endRadius;
  double startAngle, endAngle;
  double squash = 1;
};
std::vector<Vec2> spiral(const SpiralArc& arc, int points = 48);

// Half-width as a function of the position along the spine, 0 at the root
// and 1 at the tip.
using Profile = std::function<double(double along)>;

// Full width `root` at the root, narrowing to a point at the tip; a larger
// `taper` keeps the width longer and sharpens the tip later.
Profile hornProfile(double root, double taper = 1);
// Narrow at both ends and widest at `widestAt`: a sickle's blade.
Profile sickleProfile(double widest, double widestAt = 0.35, double rootShare = 0.35,
                      double tip = 0.1);

// Where a point lies relative to a blade's nearest spine segment.
struct BladeHit {
  double depth;   // half-width minus distance to the spine: > 0 inside
  double across;  // -1 on the left edge (seen along the spine) .. +1 on the right
  double along;   // 0 at the root .. 1 at the tip
  double arc;     // distance along the spine from the root, in pixels
  double halfWidth;
  Vec2 tangent;
};

class Blade {
 public:
  Blade(std::vector<Vec2> spine, const Profile& profile);

  // The nearest part of the blade, or nothing when the point lies further
  // than `reach` outside it.
  std::optional<BladeHit> probe(Vec2 point, double reach = 0) const;

  // The same blade moved by `offset`.
  Blade shifted(Vec2 offset) const;

 private:
  Blade() = default;
  void measure();

  // Bounding box of a run of spine segments, so that a probe can skip the
  // parts of a long blade that lie far from the point.
  struct Box {
    Vec2 low, high;
    bool near(Vec2 point, double reach) const;
  };

  std::vector<Vec2> spine_;
  std::vector<double> halfWidths_;
  std::vector<double> arcs_;
  Box bounds_;
  std::vector<Box> runs_;  // runs_[i] covers segments i * runLength .. + runLength - 1
};

}  // namespace assets

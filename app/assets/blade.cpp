/*
 * Builds tapering strokes and finds how a point lies relative to them. bezier or spiral gives the
 * spine's points, a profile gives the half-width at each, and Blade derives arc lengths and
 * bounding boxes from both. probe searches the segments and uses the boxes to skip distant ones,
 * so measure must run again whenever the spine changes.
 */
#include "app/assets/blade.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace assets {

// `points` must be at least 2, since t divides by points - 1.
std::vector<Vec2> bezier(Vec2 from, Vec2 pull1, Vec2 pull2, Vec2 to, int points) {
  std::vector<Vec2> curve;
  for (int i = 0; i < points; ++i) {
    const double t = static_cast<double>(i) / (points - 1), u = 1 - t;
    curve.push_back(from * (u * u * u) + pull1 * (3 * u * u * t) + pull2 * (3 * u * t * t) +
                    to * (t * t * t));
  }
  return curve;
}

std::vector<Vec2> spiral(const SpiralArc& arc, int points) {
  std::vector<Vec2> curve;
  for (int i = 0; i < points; ++i) {
    const double t = static_cast<double>(i) / (points - 1);
    const double radius = mix(arc.startRadius, arc.endRadius, t);
    const double angle = mix(arc.startAngle, arc.endAngle, t);
    curve.push_back({arc.centre.x + radius * std::cos(angle),
                     arc.centre.y + radius * std::sin(angle) * arc.squash});
  }
  return curve;
}

// The added 0.15 keeps the half-width above zero at the tip, because probe divides by it: root 4
// with taper 1 gives 2.15 halfway and 0.15 at the end.
Profile hornProfile(double root, double taper) {
  return [=](double along) { return root * std::pow(1 - along, taper) + 0.15; };
}

// A quarter sine rises to the widest place and a power curve falls from it; both give `widest`
// where they meet. With 4.4, 0.4, 0.45 and 0.4 the half-width is 1.98 at the root, 4.4 at 0.4 and
// 0.4 at the tip.
Profile sickleProfile(double widest, double widestAt, double rootShare, double tip) {
  return [=](double along) {
    if (along < widestAt) {
      const double t = along / widestAt;
      return widest * mix(rootShare, 1, std::sin(t * std::numbers::pi / 2));
    }
    const double t = (along - widestAt) / (1 - widestAt);
    return (widest - tip) * std::pow(1 - t, 1.3) + tip;
  };
}

// The profile is sampled by point index, not by length; the spine needs at least two points.
Blade::Blade(std::vector<Vec2> spine, const Profile& profile) : spine_(std::move(spine)) {
  for (std::size_t i = 0; i < spine_.size(); ++i) {
    halfWidths_.push_back(profile(static_cast<double>(i) / static_cast<double>(spine_.size() - 1)));
  }
  measure();
}

namespace {

constexpr std::size_t runLength = 8;

}  // namespace

bool Blade::Box::near(Vec2 point, double reach) const {
  return point.x >= low.x - reach && point.y >= low.y - reach && point.x <= high.x + reach &&
         point.y <= high.y + reach;
}

void Blade::measure() {
  arcs_.assign(1, 0.0);
  for (std::size_t i = 1; i < spine_.size(); ++i) {
    arcs_.push_back(arcs_.back() + length(spine_[i] - spine_[i - 1]));
  }
  const double inf = std::numeric_limits<double>::infinity();
  // Inverted, so the first grow sets both corners.
  const Box empty{{inf, inf}, {-inf, -inf}};
  auto grow = [](Box& box, Vec2 point, double halfWidth) {
    box.low = {std::min(box.low.x, point.x - halfWidth), std::min(box.low.y, point.y - halfWidth)};
    box.high = {std::max(box.high.x, point.x + halfWidth),
                std::max(box.high.y, point.y + halfWidth)};
  };
  bounds_ = empty;
  runs_.clear();
  for (std::size_t i = 0; i < spine_.size(); ++i) {
    grow(bounds_, spine_[i], halfWidths_[i]);
    // A segment belongs to the run of its first point; its last point closes it.
    if (i % runLength == 0 && i + 1 < spine_.size()) runs_.push_back(empty);
    if (i > 0 && (i - 1) / runLength < runs_.size())
      grow(runs_[(i - 1) / runLength], spine_[i], halfWidths_[i]);
    // Point 8 thus grows two boxes: run 0, whose segment 7 ends there, and run 1, whose segment 8
    // starts there.
    if (i + 1 < spine_.size()) grow(runs_[i / runLength], spine_[i], halfWidths_[i]);
  }
}

Blade Blade::shifted(Vec2 offset) const {
  Blade moved = *this;
  for (Vec2& point : moved.spine_) point = point + offset;
  // The boxes hold absolute positions; left unchanged, they would make probe reject points on the
  // moved blade.
  moved.measure();
  return moved;
}

std::optional<BladeHit> Blade::probe(Vec2 point, double reach) const {
  if (!bounds_.near(point, reach)) return std::nullopt;
  std::optional<BladeHit> best;
  for (std::size_t i = 0; i + 1 < spine_.size(); ++i) {
    if (i % runLength == 0 && !runs_[i / runLength].near(point, reach)) {
      // With the loop's own step this lands on the next run's first segment: 8 becomes 15, then
      // 16.
      i += runLength - 1;
      continue;
    }
    const Vec2 a = spine_[i], segment = spine_[i + 1] - a;
    const double span = dot(segment, segment);
    // A segment of zero length uses its first point, which avoids dividing by zero.
    const double t = span > 0 ? std::clamp(dot(point - a, segment) / span, 0.0, 1.0) : 0.0;
    const Vec2 offset = point - (a + segment * t);
    const double halfWidth = mix(halfWidths_[i], halfWidths_[i + 1], t);
    const double depth = halfWidth - length(offset);
    // The greatest depth wins, so a wider segment can beat a closer one; on a tie the earlier
    // segment stays.
    if (depth < -reach || (best && depth <= best->depth)) continue;
    const Vec2 tangent = normalized(segment);
    const double last = static_cast<double>(spine_.size() - 1);
    best = BladeHit{depth,
                    std::clamp(cross(tangent, offset) / halfWidth, -1.0, 1.0),
                    (static_cast<double>(i) + t) / last,
                    mix(arcs_[i], arcs_[i + 1], t),
                    halfWidth,
                    tangent};
  }
  return best;
}

}  // namespace assets

#include "app/assets/metal.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

Vec3 unit(Vec3 v) {
  const double size = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / size, v.y / size, v.z / size};
}

double dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Towards the light: up and left on screen (y grows downwards), and out of it.
const Vec3 towardsLight = unit({-0.5, -0.65, 0.6});
const Vec3 towardsViewer = {0, 0, 1};

Vec3 sideways(const BladeHit& hit) { return {-hit.tangent.y, hit.tangent.x, 0}; }

}  // namespace

Vec3 tubeNormal(const BladeHit& hit, double roundness) {
  const double a = hit.across * roundness;
  const Vec3 side = sideways(hit);
  return unit({side.x * a, side.y * a, std::sqrt(std::max(0.0, 1 - a * a))});
}

Vec3 ridgeNormal(const BladeHit& hit, double bevel) {
  const double a = (hit.across < 0 ? -1 : 1) * bevel;
  const Vec3 side = sideways(hit);
  return unit({side.x * a, side.y * a, 1});
}

double brightness(Vec3 normal, const Finish& finish) {
  const double diffuse = std::max(0.0, dot3(normal, towardsLight));
  const Vec3 halfway = unit({towardsLight.x + towardsViewer.x, towardsLight.y + towardsViewer.y,
                             towardsLight.z + towardsViewer.z});
  const double glint = std::pow(std::max(0.0, dot3(normal, halfway)), finish.shininess);
  // Polished metal mirrors its surroundings: a bright sky above a sharp
  // horizon, dark ground below it. The horizon is tilted a little so that
  // upright surfaces do not all sit on it.
  const Vec3 reflected = {2 * normal.z * normal.x, 2 * normal.z * normal.y,
                          2 * normal.z * normal.z - 1};
  const double up = -(reflected.y + 0.35 * reflected.x);
  const double sky = mix(0.55, 1.0, std::min(1.0, std::max(0.0, up) * 1.4));
  const double ground = 0.15 * (1 - smoothstep(-0.9, -0.2, up));
  const double mirrored = mix(ground, sky, smoothstep(-0.06, 0.06, up));
  return finish.ambient + finish.diffuse * diffuse + finish.specular * glint +
         finish.sky * mirrored;
}

}  // namespace assets

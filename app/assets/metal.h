#pragma once
// Light on the skin's metal: every ornament is read as polished metal lit
// from the upper left, towards the viewer, so that all pictures agree on
// where their highlights and shadows fall.

#include "app/assets/blade.h"

namespace assets {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// Surface normal of a blade read as a round tube: `roundness` 1 is a full
// half-cylinder, smaller values flatten it towards a plate.
Vec3 tubeNormal(const BladeHit& hit, double roundness = 1);
// Surface normal of a blade read as two flat facets meeting in a ridge along
// the spine, each tilted by `bevel` (0 flat .. 1 steep).
Vec3 ridgeNormal(const BladeHit& hit, double bevel);

struct Finish {
  double ambient = 0.12;
  double diffuse = 0.65;
  double specular = 0.55;
  double shininess = 28;
  // Brightness added by the mirrored sky, bright above the horizon line.
  double sky = 0.25;
};

// Brightness of a surface with that normal, about 0 (unlit) to 1.3 (glint).
double brightness(Vec3 normal, const Finish& finish);

}  // namespace assets

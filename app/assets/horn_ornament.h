#pragma once
// The background's ornament: polished metal horns spiralling out of a
// socket with a dark eye, slim ribbed ones behind broad ones that carry
// thorns, each casting a hard black shadow stroke and a soft shadow down to
// the right.

#include <vector>

#include "app/assets/raster.h"

namespace assets {

class HornOrnament {
 public:
  HornOrnament();
  ~HornOrnament();

  // What shows at `p` when the ornament lies over `behind`.
  Colour over(Colour behind, Vec2 p) const;

 private:
  struct Layer;
  std::vector<Layer> layers_;
};

}  // namespace assets

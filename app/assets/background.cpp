#include "app/assets/background.h"

#include "app/assets/horn_ornament.h"
#include "app/assets/raster.h"

namespace assets {
namespace {

// Corner colours of the gradient; the rest of the window's look is matched
// to them.
const Colour topLeft{1, 0, 1}, topRight{119, 119, 119};
const Colour bottomLeft{68, 68, 67}, bottomRight{187, 186, 187};

Colour gradient(Vec2 p) {
  const double u = p.x / (backgroundWidth - 1), v = p.y / (backgroundHeight - 1);
  return mix(mix(topLeft, topRight, u), mix(bottomLeft, bottomRight, u), v);
}

// The labels of the window sit in the upper left, light steel blue on the
// ornament. There the dark of the gradient's top-left corner spreads
// further, over the metal too, so that they stay readable; it fades out to
// the right and downwards, and it leaves the corner's own colour exact.
double labelShadow(Vec2 p) {
  return (1 - smoothstep(190, 300, p.x)) * (1 - smoothstep(92, 140, p.y));
}

}  // namespace

widgets::Bitmap drawBackground() {
  const HornOrnament ornament;
  return Raster(backgroundWidth, backgroundHeight, 3,
                [&](Vec2 p) {
                  const Colour metal = ornament.over(gradient(p), p);
                  return Sample{mix(metal, topLeft, 0.78 * labelShadow(p))};
                })
      .toBitmap();
}

widgets::Bitmap withListPanel(widgets::Bitmap background) {
  for (int y = panelTop; y <= panelBottom; ++y) {
    for (int x = panelLeft; x <= panelRight; ++x) background.setPixel(x, y, {});
  }
  return background;
}

}  // namespace assets

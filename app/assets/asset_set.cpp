/*
 * Draws the skin's pictures and the icon and returns them as named, encoded files in memory,
 * writing nothing to disk.
 */
#include "app/assets/asset_set.h"

#include "app/assets/background.h"
#include "app/assets/blade_buttons.h"
#include "app/assets/clear_button.h"
#include "app/assets/credits.h"
#include "app/assets/icon.h"

namespace assets {

std::vector<AssetFile> drawAssets() {
  // Drawn once and used twice: withListPanel takes its bitmap by value and paints the copy, so
  // backbmp2 stays without the panel.
  const widgets::Bitmap background = drawBackground();
  return {
      {"backbmp1.bmp", widgets::encodeBmpFile(withListPanel(background))},
      {"backbmp2.bmp", widgets::encodeBmpFile(background)},
      {"kn.bmp", widgets::encodeBmpFile(drawStartButton())},
      {"kn2.bmp", widgets::encodeBmpFile(drawExitButton())},
      {"auth.bmp", widgets::encodeBmpFile(drawAuthorButton())},
      {"killbmp.bmp", widgets::encodeBmpFile(drawClearButton())},
      {"authback.bmp", widgets::encodeBmpFile(drawCredits())},
      {"ninefold.ico", encodeIcoFile(drawIcon())},
  };
}

}  // namespace assets

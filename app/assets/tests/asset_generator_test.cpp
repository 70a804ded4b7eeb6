// The generator still draws exactly the committed files, so that they can
// always be drawn anew after a change to it.

#include <gtest/gtest.h>

#include "app/assets/asset_set.h"
#include "app/assets/tests/asset_file.h"

namespace assets {
namespace {

TEST(AssetGenerator, ReproducesTheCommittedFiles) {
  for (const AssetFile& asset : drawAssets()) {
    EXPECT_TRUE(asset.bytes == readAssetFile(asset.name))
        << asset.name << " differs; run ninefold-assetgen on app/assets";
  }
}

}  // namespace
}  // namespace assets

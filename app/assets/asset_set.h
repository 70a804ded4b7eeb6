#pragma once
// Every file the generator writes, drawn in memory: the generator saves
// them, and a test compares them with the committed copies.

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct AssetFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

std::vector<AssetFile> drawAssets();

}  // namespace assets

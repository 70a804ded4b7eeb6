/*
 * Loads files by name from the folder in the NINEFOLD_ASSET_DIR macro; readPicture appends the
 * .bmp extension and decodes the bytes.
 */
#pragma once
// Reading the committed asset files in the tests.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/bitmap.h"

namespace assets {

inline std::vector<std::uint8_t> readAssetFile(const std::string& name) {
  const std::string path = std::string(NINEFOLD_ASSET_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  // Throwing names the path, where an unopened stream would just yield an empty vector.
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline widgets::Bitmap readPicture(const std::string& name) {
  return widgets::decodeBmpFile(readAssetFile(name + ".bmp"));
}

}  // namespace assets

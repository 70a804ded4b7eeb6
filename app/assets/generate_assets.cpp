// Draws the window's pictures and the program icon and writes them into the
// folder named on the command line. The output is the same, byte for byte,
// on every run, so the committed files can be checked against it.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/assets/asset_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const assets::AssetFile& asset : assets::drawAssets()) {
    std::ofstream out(folder / asset.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(asset.bytes.data()),
              static_cast<std::streamsize>(asset.bytes.size()));
    if (!out) {
      std::cerr << "cannot write " << (folder / asset.name).string() << '\n';
      return 1;
    }
  }
  return 0;
}

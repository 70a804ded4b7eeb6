#pragma once
// Writes an image as a PNG file (through libpng): for failure diagnostics
// and the documentation's picture, never for comparisons.

#include <filesystem>

#include "e2e/rig/image.h"

namespace ninefold::e2e {

// Throws std::runtime_error when the file cannot be written.
void writePng(const Image& image, const std::filesystem::path& pngFile);

}  // namespace ninefold::e2e

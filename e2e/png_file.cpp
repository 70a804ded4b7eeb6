/*
 * Writes an image as a binary PPM beside the wanted PNG and has the convert program turn it into
 * the PNG.
 */
#include "e2e/png_file.h"

#include <fstream>
#include <stdexcept>

#include "e2e/child_process.h"

namespace ninefold::e2e {
namespace {

void writePpm(const Image& image, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb pixel = image.at(x, y);
      out.put(char(pixel.red)).put(char(pixel.green)).put(char(pixel.blue));
    }
  }
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void writePng(const Image& image, const std::filesystem::path& pngFile) {
  std::filesystem::path ppmFile = pngFile;
  // Appended, not replaced: "a.png" gives "a.png.ppm" and "a.png.log".
  ppmFile += ".ppm";
  writePpm(image, ppmFile);
  std::filesystem::path log = pngFile;
  log += ".log";
  Launch convert;
  // The "png:" prefix sets the format whatever the file's extension.
  convert.arguments = {"/usr/bin/env", "convert", ppmFile.string(), "png:" + pngFile.string()};
  convert.outputFile = log;
  const std::optional<int> exitCode = runToEnd(convert, std::chrono::seconds(60));
  std::filesystem::remove(ppmFile);
  // An empty exit code also differs from 0, so it counts as failure; the log is then left behind
  // for reading.
  if (exitCode != 0) throw std::runtime_error("convert could not write " + pngFile.string());
  std::filesystem::remove(log);
}

}  // namespace ninefold::e2e

// ninefold-screenshot <picture.png>: starts Ninefold on an Xvfb of its own,
// sets the target to 10, starts the search, waits for a few hits and writes
// a PNG of the 400 x 300 window. Not a test: it makes the documentation's
// picture.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "e2e/rig/e2e_config.h"
#include "e2e/rig/ninefold_run.h"
#include "e2e/rig/ninefold_window.h"
#include "e2e/rig/png_file.h"
#include "e2e/rig/rig.h"
#include "e2e/rig/window_layout.h"

namespace ninefold::e2e {
namespace {

constexpr int hitsWanted = 3;
constexpr std::chrono::minutes hitsTimeout{5};

void require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

// Each change of the hits count's row is one hit: hits come seconds apart.
bool waitForHits(const NinefoldWindow& window, int wanted) {
  Image hits = window.shot(layout::hitsRow);
  int seen = 0;
  return waitUntil(
      [&] {
        Image now = window.shot(layout::hitsRow);
        if (now != hits) ++seen;
        hits = std::move(now);
        return seen >= wanted;
      },
      hitsTimeout);
}

// The window between two flashes, with the list in its usual colour.
Image calmPicture(const NinefoldWindow& window) {
  Image picture = window.shotOfWindow();
  waitUntil(
      [&] {
        picture = window.shotOfWindow();
        return !picture.contains(layout::salmon);
      },
      milliseconds(2000), milliseconds(5));
  return picture;
}

void makeScreenshot(const std::filesystem::path& pngFile) {
  Rig rig(config::workFolder() / ("wineprefix-" + config::wineArch() + "-screenshot"));
  rig.input().moveTo(layout::pointerParking);
  NinefoldRun run(rig);
  run.start();
  const std::optional<TopLevelWindow> mainWindow = run.waitForMainWindow(std::chrono::seconds(30));
  require(mainWindow.has_value(), "Ninefold showed no window");
  NinefoldWindow window(rig, run.pid(), mainWindow->id);
  require(window.waitUntilSteady(std::chrono::seconds(15)), "the window did not settle");
  require(window.enterTarget("10"), "the target could not be set to 10");
  require(window.startSearch(), "the search did not start");
  require(waitForHits(window, hitsWanted), "too few hits in five minutes");
  writePng(calmPicture(window), pngFile);
  run.end();
}

}  // namespace
}  // namespace ninefold::e2e

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ninefold-screenshot <picture.png>\n";
    return 2;
  }
  try {
    ninefold::e2e::makeScreenshot(std::filesystem::absolute(argv[1]));
  } catch (const std::exception& error) {
    std::cerr << "ninefold-screenshot: " << error.what() << '\n';
    return 1;
  }
  std::cout << "wrote " << argv[1] << '\n';
  return 0;
}

/*
 * Prepares numbered folders under the rig's scratch folder, starts the program there through the
 * Wine loader and polls X for its window. Construction only lays out the files; start creates the
 * process, and waitForMainWindow needs it, since pid() and running() go through process_. The run
 * holds a reference to the rig, which must outlive it.
 */
#include "e2e/rig/ninefold_run.h"

#include <algorithm>
#include <string>
#include <utility>

#include "e2e/rig/e2e_config.h"
#include "e2e/rig/polling.h"

namespace ninefold::e2e {

NinefoldRun::NinefoldRun(Rig& rig) : NinefoldRun(rig, config::ninefoldExe(), {}) {}

NinefoldRun::NinefoldRun(Rig& rig, const std::filesystem::path& program,
                         std::vector<std::string> arguments)
    : rig_(rig), arguments_(std::move(arguments)) {
  // Keeps the runs of one rig apart: the first logs to "wine 1.log", the second to "wine 2.log".
  // The copy below throws if its target already exists.
  const std::string number = std::to_string(rig.nextRunNumber());
  const std::filesystem::path& scratch = rig.scratchFolder();
  exeFolder_ = scratch / ("Ninefold Прогон " + number);
  workingFolder_ = scratch / ("working folder " + number);
  wineLog_ = scratch / ("wine " + number + ".log");
  std::filesystem::create_directories(exeFolder_);
  std::filesystem::create_directories(workingFolder_);
  std::filesystem::copy_file(program, exeFolder_ / "Ninefold.exe");
}

void NinefoldRun::start(const Environment& settings) {
  Launch ninefold;
  ninefold.arguments = {config::wineLoader().string(), (exeFolder_ / "Ninefold.exe").string()};
  ninefold.arguments.insert(ninefold.arguments.end(), arguments_.begin(), arguments_.end());
  ninefold.workingFolder = workingFolder_;
  ninefold.outputFile = wineLog_;
  ninefold.environment = rig_.wineEnvironment();
  // A setting replaces the rig's entry of the same name, so that no name it gives stands in the
  // list twice with two values.
  for (const auto& setting : settings) {
    auto same = std::find_if(ninefold.environment.begin(), ninefold.environment.end(),
                             [&](const auto& entry) { return entry.first == setting.first; });
    if (same != ninefold.environment.end()) {
      same->second = setting.second;
    } else {
      ninefold.environment.push_back(setting);
    }
  }
  process_ = std::make_unique<ChildProcess>(ninefold);
}

std::optional<TopLevelWindow> NinefoldRun::waitForMainWindow(std::chrono::milliseconds timeout) {
  std::optional<TopLevelWindow> mainWindow;
  waitUntil(
      [&] {
        for (const TopLevelWindow& window : viewableWindowsOf(rig_.display(), pid())) {
          if (!window.overrideRedirect) mainWindow = window;
        }
        // A program that has ended will map no window, so the wait stops before the timeout.
        return mainWindow.has_value() || !running();
      },
      timeout, milliseconds(50));
  return mainWindow;
}

}  // namespace ninefold::e2e

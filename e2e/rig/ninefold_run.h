#pragma once
// One run of Ninefold: a copy of the exe in a fresh folder whose name has a
// space and non-ASCII characters, started from a different working folder,
// so that a results file can only appear beside the exe if the program
// builds its path from its own location.

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/rig/child_process.h"
#include "e2e/rig/rig.h"
#include "e2e/rig/x_windows.h"

namespace ninefold::e2e {

class NinefoldRun {
 public:
  explicit NinefoldRun(Rig& rig);  // makes the folders and copies the exe
  // Another Windows program in Ninefold's place, copied as Ninefold.exe and
  // started with `arguments` (a measurement's reference window).
  NinefoldRun(Rig& rig, const std::filesystem::path& program, std::vector<std::string> arguments);

  // `settings` go on top of the Wine environment of the rig (LANG, ...).
  void start(const Environment& settings = {});
  pid_t pid() const { return process_->pid(); }
  bool running() { return process_->running(); }
  std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
    return process_->waitForExit(timeout);
  }
  void end() { process_->end(); }

  // The program's top-level window once Wine has mapped it, or nothing
  // after `timeout`.
  std::optional<TopLevelWindow> waitForMainWindow(std::chrono::milliseconds timeout);

  const std::filesystem::path& exeFolder() const { return exeFolder_; }
  const std::filesystem::path& workingFolder() const { return workingFolder_; }
  const std::filesystem::path& wineLog() const { return wineLog_; }
  std::filesystem::path resultsFile() const { return exeFolder_ / "combinations.txt"; }

 private:
  Rig& rig_;
  std::filesystem::path exeFolder_;
  std::filesystem::path workingFolder_;
  std::filesystem::path wineLog_;
  std::vector<std::string> arguments_;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace ninefold::e2e

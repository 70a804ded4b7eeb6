#pragma once
// Everything the runs of the program share, in the tests and the
// measurements: an Xvfb of its own, a Wine prefix of its own with a
// persistent wineserver, one X connection with XTest input, a scratch
// folder for the program runs, and when asked a window manager.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/rig/user_input.h"
#include "e2e/rig/window_manager.h"
#include "e2e/rig/wine_server.h"
#include "e2e/rig/x_display.h"
#include "e2e/rig/xvfb_server.h"

namespace ninefold::e2e {

class Rig {
 public:
  // Throws std::runtime_error with a message that says what is missing.
  // Without a scratch folder of the caller's, one is made under /tmp.
  explicit Rig(const std::filesystem::path& winePrefix,
               const std::filesystem::path& scratchFolder = {});
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;
  // Removes the scratch folder unless keepScratch() was called. A rig that
  // fails to start leaves it, with the servers' logs.
  ~Rig();

  Display* display() const { return display_->get(); }
  UserInput& input() { return *input_; }
  const Environment& wineEnvironment() const { return wine_->environment(); }
  const std::filesystem::path& scratchFolder() const { return scratch_; }
  const std::filesystem::path& winePrefix() const { return winePrefix_; }
  pid_t xvfbPid() const { return xvfb_->pid(); }
  const std::string& displayName() const { return xvfb_->displayName(); }
  int nextRunNumber() { return ++runs_; }
  void keepScratch() { keepScratch_ = true; }

  // A window manager on the rig's X server, until it is stopped (the
  // server is bare otherwise); throws std::runtime_error if it won't start.
  void startWindowManager(WindowManagerKind kind = WindowManagerKind::openbox);
  void startWindowManager(const std::string& name, const std::vector<std::string>& commandLine);
  void stopWindowManager() { windowManager_.reset(); }

 private:
  std::filesystem::path winePrefix_;
  std::filesystem::path scratch_;
  bool keepScratch_ = false;
  int runs_ = 0;
  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<WineServer> wine_;
  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<UserInput> input_;
  std::unique_ptr<WindowManager> windowManager_;
};

}  // namespace ninefold::e2e

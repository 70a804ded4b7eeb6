#pragma once
// An Xvfb of the tests' own, on the first free display number above :90
// (the lower ones are left to people's desktops and other runs). Only this
// server is ended when it goes.

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/rig/child_process.h"

namespace ninefold::e2e {

class XvfbServer {
 public:
  // Throws std::runtime_error when no display number works.
  explicit XvfbServer(const std::filesystem::path& logFile);
  const std::string& displayName() const { return displayName_; }
  pid_t pid() const { return server_->pid(); }

 private:
  bool tryDisplay(int number, const std::filesystem::path& logFile);

  std::string displayName_;
  std::unique_ptr<ChildProcess> server_;
};

}  // namespace ninefold::e2e

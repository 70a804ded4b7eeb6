#pragma once
// Wine's desktop process of a prefix (explorer.exe /desktop): it owns the
// desktop window and, in a thread of its own, follows the X clipboard for
// every program of the prefix. A test holds it still to stand for a
// desktop process that lags behind X, as one does right after a Wine
// session starts on a fast machine, so that a wait for Wine's clipboard
// is proved on every machine alike.

#include <sys/types.h>

#include <filesystem>
#include <vector>

namespace ninefold::e2e {

// The desktop processes of the programs run under `prefix`.
std::vector<pid_t> wineDesktopProcesses(const std::filesystem::path& prefix);

// Stops them (SIGSTOP) until release() or the end of its scope (SIGCONT).
class HeldWineDesktop {
 public:
  // Throws std::runtime_error when no desktop process runs for the prefix.
  explicit HeldWineDesktop(const std::filesystem::path& prefix);
  HeldWineDesktop(const HeldWineDesktop&) = delete;
  HeldWineDesktop& operator=(const HeldWineDesktop&) = delete;
  ~HeldWineDesktop() { release(); }

  void release();  // may be called from another thread, once or more

 private:
  std::vector<pid_t> held_;
};

}  // namespace ninefold::e2e

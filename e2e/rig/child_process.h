#pragma once
// A program started by the tests, known by its pid: its output goes to a
// file (never a pipe: Wine's background services inherit the handles and
// would keep a pipe open long after the program has ended), and it is
// waited for, or ended, by that pid alone.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ninefold::e2e {

struct Launch {
  std::vector<std::string> arguments;  // arguments[0] is the program's path
  std::filesystem::path workingFolder = ".";
  std::filesystem::path outputFile = "/dev/null";                // stdout and stderr, appended
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of ours
};

class ChildProcess {
 public:
  explicit ChildProcess(const Launch& launch);  // throws std::runtime_error
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // ends the process if it still runs

  pid_t pid() const { return pid_; }
  bool running();
  // The exit code (128 + signal for a process killed by a signal), or
  // nothing if the process still runs after `timeout`.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  // SIGTERM, then SIGKILL if it does not go within `grace`; reaps it.
  void end(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

 private:
  bool reap(int options);

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

// Runs a program to its end and gives its exit code, or nothing after `timeout`
// (the program is then ended).
std::optional<int> runToEnd(const Launch& launch, std::chrono::milliseconds timeout);

}  // namespace ninefold::e2e

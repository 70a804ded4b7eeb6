/*
 * Starts a program with fork and execve, then follows it by its pid. Strings and pointer arrays
 * are built before the fork, because the child may not allocate memory between fork and exec.
 * Afterwards the state of the process is learnt through reap, which stores the exit code once in
 * exitCode_; running, waitForExit and end build on it. runToEnd joins start, wait and forced end
 * in one call.
 */
#include "e2e/rig/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "e2e/rig/polling.h"

extern char** environ;

namespace ninefold::e2e {
namespace {

// name=value strings: our environment with the launch's settings on top.
std::vector<std::string> environmentFor(const Launch& launch) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : launch.environment) {
      // The '=' test keeps a setting LANG from replacing LANGUAGE=en, and the size test keeps the
      // index inside the text.
      if (text.size() > name.size() && text.compare(0, name.size(), name) == 0 &&
          text[name.size()] == '=') {
        replaced = true;
      }
    }
    if (!replaced) entries.push_back(text);
  }
  for (const auto& [name, value] : launch.environment) {
    std::string entry = name;
    entries.push_back(entry.append("=").append(value));
  }
  return entries;
}

// The pointers lead into the buffers of `texts`, which must stay alive and unchanged until execve
// has read them. The closing null marks the end of the array for execve.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomeProgram(const char* folder, const char* output, char** arguments,
                                char** environment) {
  const int input = open("/dev/null", O_RDONLY);
  const int log = open(output, O_WRONLY | O_CREAT | O_APPEND, 0644);
  // The log is opened before chdir, so a relative output path counts from the parent's folder, but
  // a relative program path counts from `folder`. A failure here reaches the parent as exit code
  // 126, not as an exception.
  if (input < 0 || log < 0 || chdir(folder) != 0) _exit(126);
  dup2(input, STDIN_FILENO);
  dup2(log, STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  close(input);
  close(log);
  execve(arguments[0], arguments, environment);
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const Launch& launch) {
  if (launch.arguments.empty()) throw std::runtime_error("no program to start");
  std::vector<std::string> arguments = launch.arguments;
  std::vector<std::string> environment = environmentFor(launch);
  std::vector<char*> argumentPointers = pointersTo(arguments);
  std::vector<char*> environmentPointers = pointersTo(environment);
  const std::string folder = launch.workingFolder.string();
  const std::string output = launch.outputFile.string();

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  if (pid_ == 0) {
    becomeProgram(folder.c_str(), output.c_str(), argumentPointers.data(),
                  environmentPointers.data());
  }
}

ChildProcess::~ChildProcess() {
  if (running()) end();
}

bool ChildProcess::reap(int options) {
  // A reaped pid may be given to another process, so it is not waited for again.
  if (exitCode_) return true;
  int status = 0;
  const pid_t result = waitpid(pid_, &status, options);
  if (result != pid_) return false;
  // A process ended by SIGKILL (9) gives 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool ChildProcess::running() { return !reap(WNOHANG); }

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  waitUntil([this] { return !running(); }, timeout, milliseconds(10));
  return exitCode_;
}

void ChildProcess::end(std::chrono::milliseconds grace) {
  if (!running()) return;
  kill(pid_, SIGTERM);
  if (waitForExit(grace)) return;
  kill(pid_, SIGKILL);
  // Without WNOHANG this blocks until the killed process is gone, so no zombie is left.
  reap(0);
}

std::optional<int> runToEnd(const Launch& launch, std::chrono::milliseconds timeout) {
  ChildProcess process(launch);
  // The code is taken before end() runs, so a timeout gives nothing even though end() then records
  // one.
  std::optional<int> exitCode = process.waitForExit(timeout);
  if (!exitCode) process.end();
  return exitCode;
}

}  // namespace ninefold::e2e

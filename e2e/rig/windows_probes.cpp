/*
 * Answers questions about the Windows side by running a small program under Wine and reading what
 * it printed. Both queries go through run, which starts the probe with its output sent to a file
 * in the scratch folder, waits for it to end and loads the file. The file is named after the
 * probe, so runs of the same probe in one folder must not overlap.
 */
#include "e2e/rig/windows_probes.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "e2e/rig/child_process.h"
#include "e2e/rig/e2e_config.h"

namespace ninefold::e2e {
namespace {

// A probe starts a Wine process: about a second natively on a cold start,
// several in the emulator.
constexpr std::chrono::seconds probeLimit{30};

std::filesystem::path probeFile(const std::string& probe) {
  return config::probesFolder() / (probe + ".exe");
}

}  // namespace

WindowsProbes::WindowsProbes(Environment environment, std::filesystem::path scratch)
    : environment_(std::move(environment)), scratch_(std::move(scratch)) {}

bool WindowsProbes::built() {
  return std::filesystem::exists(probeFile("window-class-probe")) &&
         std::filesystem::exists(probeFile("clipboard-probe"));
}

std::optional<int> WindowsProbes::run(const std::string& probe,
                                      const std::vector<std::string>& arguments,
                                      std::string& output) const {
  const std::filesystem::path file = scratch_ / (probe + ".out");
  // Without this, a probe that failed to start could leave the previous run's answer to be read as
  // its own.
  std::filesystem::remove(file);
  Launch launch;
  launch.arguments = {config::probeLoader().string(), probeFile(probe).string()};
  launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
  launch.outputFile = file;
  launch.environment = environment_;
  const std::optional<int> exitCode = runToEnd(launch, probeLimit * config::patience());
  std::ifstream in(file, std::ios::binary);
  // A file that could not be opened leaves the output empty.
  output.assign(std::istreambuf_iterator<char>(in), {});
  return exitCode;
}

std::optional<std::vector<std::string>> WindowsProbes::windowOfClass(
    const std::string& className) const {
  std::string output;
  // An empty optional also compares unequal to 0, so a probe that did not end is treated like one
  // that reported failure.
  if (run("window-class-probe", {className}, output) != 0) return std::nullopt;
  std::istringstream in(output);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // getline splits at the LF only, so the CR of a Windows line end is still there to remove.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::string> WindowsProbes::clipboardText() const {
  std::string output;
  if (run("clipboard-probe", {}, output) != 0) return std::nullopt;
  return output;
}

}  // namespace ninefold::e2e

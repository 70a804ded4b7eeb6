/*
 * Finds the Wine desktop processes of one prefix through /proc and can freeze them. A process
 * qualifies when its command line is explorer.exe with /desktop and its environment names the
 * prefix. HeldWineDesktop takes that list once, stops each process in it, and release lets the
 * same ones continue; a desktop process started later is not held.
 */
#include "e2e/rig/wine_desktop.h"

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ninefold::e2e {
namespace {

// A file of /proc/PID of NUL-separated strings (cmdline, environ).
std::vector<std::string> stringsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string all(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> strings;
  for (std::size_t start = 0; start < all.size();) {
    // The last string may lack its NUL; find then gives npos, which is cut to the file's size.
    // Empty strings between two NULs are kept.
    const std::size_t end = std::min(all.find('\0', start), all.size());
    strings.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return strings;
}

bool endsWithExplorer(std::string program) {
  // tolower is undefined for negative values, so bytes above 127 go in as unsigned char.
  std::transform(program.begin(), program.end(), program.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::string_view name = "explorer.exe";
  return program.size() >= name.size() && program.ends_with(name);
}

// Wine shows a Windows process's command line as Windows has it:
// "C:\windows\system32\explorer.exe", "/desktop".
bool isDesktopProcess(const std::vector<std::string>& commandLine) {
  return !commandLine.empty() && endsWithExplorer(commandLine.front()) &&
         std::find(commandLine.begin(), commandLine.end(), "/desktop") != commandLine.end();
}

}  // namespace

std::vector<pid_t> wineDesktopProcesses(const std::filesystem::path& prefix) {
  const std::string underPrefix = "WINEPREFIX=" + prefix.string();
  std::vector<pid_t> pids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process that ended since the listing reads as an empty command line and is passed over.
    if (!isDesktopProcess(stringsOf(entry.path() / "cmdline"))) continue;
    const std::vector<std::string> environment = stringsOf(entry.path() / "environ");
    // Compares the whole entry, so /tmp/a does not match /tmp/ab, but the prefix must be spelled
    // exactly as in the environment.
    if (std::find(environment.begin(), environment.end(), underPrefix) != environment.end()) {
      pids.push_back(static_cast<pid_t>(std::stol(name)));
    }
  }
  return pids;
}

HeldWineDesktop::HeldWineDesktop(const std::filesystem::path& prefix)
    : held_(wineDesktopProcesses(prefix)) {
  if (held_.empty()) {
    throw std::runtime_error("no Wine desktop process runs for the prefix " + prefix.string());
  }
  // SIGSTOP cannot be caught or ignored, so the processes stay frozen until SIGCONT.
  for (const pid_t pid : held_) kill(pid, SIGSTOP);
}

void HeldWineDesktop::release() {
  for (const pid_t pid : held_) kill(pid, SIGCONT);
}

}  // namespace ninefold::e2e

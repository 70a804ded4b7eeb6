/*
 * Reads each figure afresh from the text files of /proc and keeps nothing between calls. A file
 * that cannot be opened gives an empty text, which the parsers turn into 0 or an empty name, so
 * callers may poll a pid that has ended. A 0 alone does not tell an ended process from an idle
 * one; an empty processName does.
 */
#include "measurements/proc_figures.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace ninefold::measure {
namespace {

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path procFile(pid_t pid, const char* name) {
  return std::filesystem::path("/proc") / std::to_string(pid) / name;
}

}  // namespace

double cpuMilliseconds(pid_t pid) {
  const std::string stat = fileText(procFile(pid, "stat"));
  // The name in parentheses may hold spaces: the fields follow its last ")".
  const std::size_t nameEnd = stat.rfind(") ");
  if (nameEnd == std::string::npos) return 0;
  std::istringstream fields(stat.substr(nameEnd + 2));
  std::string field;
  double ticks = 0;
  // Fields 3 to 15 of stat: utime and stime are the 12th and 13th here.
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i >= 12) ticks += std::stod(field);
  }
  // The kernel counts in clock ticks: at 100 per second, 150 ticks are 1500 ms, and the result
  // moves in steps of 10 ms.
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::int64_t statusKilobytes(pid_t pid, std::string_view field) {
  std::istringstream status(fileText(procFile(pid, "status")));
  // The colon is part of the line's first word, so the whole name has to match: "VmRSS" finds
  // "VmRSS:" and no longer name.
  const std::string wanted = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    std::istringstream words(line);
    std::string name;
    std::int64_t kilobytes = 0;
    if (words >> name && name == wanted && words >> kilobytes) return kilobytes;
  }
  return 0;
}

std::string processName(pid_t pid) {
  std::string name = fileText(procFile(pid, "comm"));
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

std::vector<pid_t> processesOfPrefix(const std::filesystem::path& prefix) {
  const std::string setting = "WINEPREFIX=" + prefix.string();
  std::vector<pid_t> pids;
  // With the error_code a /proc that cannot be opened gives an empty range instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string environment = fileText(entry.path() / "environ");
    // environ holds NAME=value entries that end in a zero byte. Each is compared whole, so a
    // prefix /a/perf does not match /a/perf2. min covers a last entry without its zero byte, where
    // find gives npos. An environ that cannot be read is empty, and its process is skipped.
    for (std::size_t at = 0; at < environment.size();) {
      const std::size_t end = std::min(environment.find('\0', at), environment.size());
      if (std::string_view(environment).substr(at, end - at) == setting) {
        pids.push_back(static_cast<pid_t>(std::stol(name)));
        break;
      }
      at = end + 1;
    }
  }
  return pids;
}

std::string loadAverages(const std::string& separator) {
  std::istringstream loads(fileText("/proc/loadavg"));
  std::string one, five, fifteen;
  loads >> one >> five >> fifteen;
  return one + separator + five + separator + fifteen;
}

double leastSquaresSlope(const std::vector<double>& xs, const std::vector<double>& ys) {
  const double n = static_cast<double>(xs.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    sx += xs[i];
    sy += ys[i];
    sxx += xs[i] * xs[i];
    sxy += xs[i] * ys[i];
  }
  // The points (0,0), (1,2), (2,4) give n = 3, sx = 3, sy = 6, sxx = 5, sxy = 10: spread is 15 - 9
  // = 6 and the slope (30 - 18) / 6 = 2. ys must have at least as many values as xs.
  const double spread = n * sxx - sx * sx;
  return spread > 0 ? (n * sxy - sx * sy) / spread : 0;
}

}  // namespace ninefold::measure

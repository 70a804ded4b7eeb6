#pragma once
// Figures of Linux processes and of the machine, read from /proc. Under
// Wine the Linux process that the loader starts is the Windows process
// itself, so a Windows program's figures are those of its pid.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ninefold::measure {

// User plus system time of the whole process, all its threads, in
// milliseconds; 0 when the process is gone.
double cpuMilliseconds(pid_t pid);

// A "kB" field of /proc/<pid>/status (VmRSS, RssAnon, VmSize, ...); 0 when
// the process or the field is missing.
std::int64_t statusKilobytes(pid_t pid, std::string_view field);

// The process's name (/proc/<pid>/comm); empty when it is gone.
std::string processName(pid_t pid);

// Every process whose environment sets WINEPREFIX to `prefix`: the Wine
// server of that prefix, its service processes and its programs.
std::vector<pid_t> processesOfPrefix(const std::filesystem::path& prefix);

// The load averages over 1, 5 and 15 minutes, as "0.52, 0.40, 0.31" (or
// with another separator).
std::string loadAverages(const std::string& separator = ", ");

// The slope of the least-squares line through the points (xs[i], ys[i]);
// 0 for fewer than two distinct xs.
double leastSquaresSlope(const std::vector<double>& xs, const std::vector<double>& ys);

}  // namespace ninefold::measure

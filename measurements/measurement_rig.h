#pragma once
// What a measurement run stands on: the end-to-end rig (an Xvfb, a Wine
// prefix of the measurements' own with its persistent wineserver, X input)
// under a lock, so that only one measurement uses the prefix at a time; the
// run's files in <Windows tree>/perf-runs/<name>; and the CPU time of the
// measured program, the wineserver, Xvfb and the prefix's service
// processes, sampled at moments and turned into CPU milliseconds per second.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/rig/polling.h"
#include "e2e/rig/rig.h"

namespace ninefold::measure {

using e2e::Clock;

// The CPU time of everything at one moment, in milliseconds.
struct CpuSample {
  Clock::time_point at;
  double program = 0;
  double server = 0;
  double xvfb = 0;
  std::map<pid_t, std::pair<std::string, double>> services;  // name, CPU ms
};

// CPU milliseconds per second of wall time between two samples.
struct CpuRates {
  double seconds = 0;  // the wall time between them
  double program = 0;
  double server = 0;
  double xvfb = 0;
  double services = 0;       // the sum over the services that lived through it
  std::string servicesEach;  // "explorer.exe(123) 0.5, ..."
};

CpuRates ratesBetween(const CpuSample& before, const CpuSample& after);

class MeasurementRig {
 public:
  // Throws std::runtime_error when the prefix is in use or the rig fails.
  explicit MeasurementRig(const std::string& runName);
  ~MeasurementRig();

  e2e::Rig& rig() { return *rig_; }
  const std::filesystem::path& workFolder() const { return work_; }
  std::string treeName() const;  // win32 or win64

  // The prefix's service processes now, but `program`.
  std::vector<pid_t> servicesBut(pid_t program) const;
  CpuSample sample(pid_t program, const std::vector<pid_t>& services) const;

 private:
  void warmUp();

  std::filesystem::path work_;
  int lockFile_ = -1;
  std::unique_ptr<e2e::Rig> rig_;
  pid_t server_ = -1;
};

// Messages of the run on standard error, as they happen.
void note(const std::string& text);

// A number with `decimals` decimals, as the reports print them.
std::string fixed(double value, int decimals = 2);

}  // namespace ninefold::measure

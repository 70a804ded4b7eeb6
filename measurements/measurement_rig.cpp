/*
 * Holds one Wine prefix for the length of a run and turns CPU readings into rates. The constructor
 * takes the lock, clears the run's folder, starts the rig, warms the prefix up and then looks for
 * its wineserver, each step resting on those before. A caller lists the services once, takes two
 * samples with that same list and hands them to ratesBetween. The samples hold running totals, so
 * it is their difference that counts.
 */
#include "measurements/measurement_rig.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "e2e/rig/child_process.h"
#include "e2e/rig/e2e_config.h"
#include "measurements/proc_figures.h"

namespace ninefold::measure {
namespace {

std::filesystem::path windowsTree() { return e2e::config::ninefoldExe().parent_path(); }

}  // namespace

void note(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

MeasurementRig::MeasurementRig(const std::string& runName) {
  const std::filesystem::path prefix = windowsTree() / "perf-wineprefix";
  std::filesystem::create_directories(prefix);
  const std::string lockName = prefix.string() + ".lock";
  // A flock belongs to the open file and lasts until its last descriptor is closed. O_CLOEXEC
  // keeps the descriptor out of programs started from here, which could otherwise hold the lock
  // after this one has ended. LOCK_NB makes a second run fail at once instead of waiting.
  lockFile_ = open(lockName.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lockFile_ < 0 || flock(lockFile_, LOCK_EX | LOCK_NB) != 0) {
    throw std::runtime_error("another measurement is using " + prefix.string() +
                             "; run one at a time");
  }
  work_ = windowsTree() / "perf-runs" / runName;
  // Done only under the lock, since a run in progress may be writing to this folder. The files of
  // an earlier run with the same name are lost here.
  std::filesystem::remove_all(work_);
  rig_ = std::make_unique<e2e::Rig>(prefix, work_);
  note("Xvfb on " + rig_->displayName() + " (pid " + std::to_string(rig_->xvfbPid()) + ")");
  warmUp();
  // server_ stays -1 when no name matches, and its CPU time then reads as 0. The test on the start
  // of the name also takes wineserver64.
  for (pid_t pid : processesOfPrefix(prefix)) {
    if (processName(pid).starts_with("wineserver")) server_ = pid;
  }
  note("wineserver pid " + std::to_string(server_) + " on " + prefix.string());
}

MeasurementRig::~MeasurementRig() {
  // The rig goes before the lock: closing the descriptor first would let another run into the
  // prefix while this rig still exists.
  rig_.reset();
  if (lockFile_ >= 0) close(lockFile_);
}

std::string MeasurementRig::treeName() const { return windowsTree().filename().string(); }

// Lets the prefix's services come up before anything is measured.
void MeasurementRig::warmUp() {
  e2e::Launch warm;
  warm.arguments = {e2e::config::wineLoader().string(), "cmd", "/c", "exit"};
  warm.outputFile = work_ / "warmup.log";
  warm.environment = rig_->wineEnvironment();
  e2e::runToEnd(warm, std::chrono::seconds(60));
}

std::vector<pid_t> MeasurementRig::servicesBut(pid_t program) const {
  std::vector<pid_t> services;
  for (pid_t pid : processesOfPrefix(rig_->winePrefix())) {
    if (pid != program && pid != server_ && pid != rig_->xvfbPid()) services.push_back(pid);
  }
  return services;
}

CpuSample MeasurementRig::sample(pid_t program, const std::vector<pid_t>& services) const {
  CpuSample sample;
  sample.at = Clock::now();
  sample.program = cpuMilliseconds(program);
  sample.server = cpuMilliseconds(server_);
  sample.xvfb = cpuMilliseconds(rig_->xvfbPid());
  for (pid_t pid : services) {
    // A service that has ended since it was listed has an empty name and is left out, so
    // ratesBetween does not take its 0 for a reading.
    const std::string name = processName(pid);
    if (!name.empty()) sample.services[pid] = {name, cpuMilliseconds(pid)};
  }
  return sample;
}

// The service processes that lived through both samples (explorer.exe, for
// one, comes and goes).
CpuRates ratesBetween(const CpuSample& before, const CpuSample& after) {
  CpuRates rates;
  rates.seconds = std::chrono::duration<double>(after.at - before.at).count();
  const double seconds = rates.seconds > 0 ? rates.seconds : 1;
  rates.program = (after.program - before.program) / seconds;
  rates.server = (after.server - before.server) / seconds;
  rates.xvfb = (after.xvfb - before.xvfb) / seconds;
  // A service at 120 ms before and 150 ms after 60 s adds 0.5 to the sum. One that is missing from
  // the second sample adds nothing, even for the time it did use.
  for (const auto& [pid, first] : before.services) {
    const auto last = after.services.find(pid);
    if (last == after.services.end()) continue;
    const double rate = (last->second.second - first.second) / seconds;
    rates.services += rate;
    if (!rates.servicesEach.empty()) rates.servicesEach += ", ";
    rates.servicesEach += first.first + "(" + std::to_string(pid) + ") " + fixed(rate, 1);
  }
  return rates;
}

}  // namespace ninefold::measure

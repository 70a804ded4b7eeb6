#pragma once
// The bare 1 ms timer loop (timer-baseline.exe of the Windows tree) run
// under the measurement rig: the reference for the search's tick rate and
// CPU time at this moment's load.

#include <string>

#include "measurements/measurement_rig.h"

namespace ninefold::measure {

struct BareFigures {
  double ticksPerSecond = 0;
  CpuRates cpu;       // CPU ms per second while it counted
  double ownCpu = 0;  // its own GetProcessTimes figure, ms per second
  double allCpu() const { return cpu.program + cpu.server + cpu.xvfb; }
};

// Counts for `seconds`; `tag` names its files. Throws std::runtime_error
// when the loop fails.
BareFigures runBareLoop(MeasurementRig& rig, double seconds, const std::string& tag);

}  // namespace ninefold::measure

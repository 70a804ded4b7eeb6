// ninefold-measure-ticks: the search's tick rate and CPU cost against a
// bare 1 ms SetTimer loop, in one run, so that the machine's load of the
// moment weighs on both alike. scripts/measure-ticks.sh builds what it needs
// and runs it; that script's opening comment tells the whole story.
//
// Exit code: 0 when the goals are met (ticks at least 95% of the bare rate,
// CPU per second at most 1.5x the bare loop's), 3 when a goal is missed, 1 when
// the measurement itself fails.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "measurements/bare_loop.h"
#include "measurements/driven_ninefold.h"
#include "measurements/measurement_options.h"
#include "measurements/proc_figures.h"

namespace {

using namespace ninefold::measure;

constexpr double lowestShareOfBareRate = 95;  // per cent
constexpr double mostTimesBareCpu = 1.5;

struct Settings {
  double seconds = 60;
  double bareSeconds = 30;
  int rounds = 1;
};

struct SearchFigures {
  double ticksPerSecond = 0;
  CpuRates cpu;
  double allCpu() const { return cpu.program + cpu.server + cpu.xvfb; }
};

// One search: Clear, Start, `seconds` of waiting, Exit; ticks are the
// report's attempts count divided by 9 over the wall time from the Start
// release to the Exit release.
SearchFigures runSearch(MeasurementRig& rig, const std::string& tag, double seconds) {
  DrivenNinefold ninefold(rig);
  const std::vector<pid_t> services = rig.servicesBut(ninefold.pid());
  ninefold.clear();
  const Clock::time_point started = ninefold.startSearch();
  const CpuSample first = rig.sample(ninefold.pid(), services);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const CpuSample last = rig.sample(ninefold.pid(), services);
  const Clock::time_point ended = ninefold.exit();
  const ninefold::e2e::Report report = ninefold.report();
  const double wall = std::chrono::duration<double>(ended - started).count();
  SearchFigures search;
  search.ticksPerSecond = std::stod(report.attempts) / 9 / wall;
  search.cpu = ratesBetween(first, last);
  note("  services, CPU ms/s: " + search.cpu.servicesEach);
  note("search (" + tag + "): " + report.attempts + " attempts, " + report.hits + " hits in " +
       fixed(wall, 3) + " s: " + fixed(search.ticksPerSecond) + " ticks/s, CPU " +
       fixed(search.cpu.program) + " ms/s, wineserver " + fixed(search.cpu.server) + " ms/s");
  return search;
}

void printRow(const std::string& name, double rate, const std::string& share, double cpu,
              const std::string& times, const CpuRates& rates, const std::string& allTimes) {
  std::printf("%-12s %8s %7s %9s %7s %11s %7s %9s %6s\n", name.c_str(), fixed(rate).c_str(),
              share.c_str(), fixed(cpu).c_str(), times.c_str(), fixed(rates.server).c_str(),
              fixed(rates.xvfb).c_str(), fixed(rates.services).c_str(), allTimes.c_str());
}

void printBareRow(const std::string& name, const BareFigures& bare) {
  printRow(name, bare.ticksPerSecond, "100", bare.cpu.program, "1.00", bare.cpu, "1.00");
}

// Each search is held against the mean of the bare loops just before and
// just after it. Returns whether it meets the goals.
bool printSearchRow(int round, const SearchFigures& search, const BareFigures& before,
                    const BareFigures& after) {
  const double bareRate = (before.ticksPerSecond + after.ticksPerSecond) / 2;
  const double bareCpu = std::max((before.cpu.program + after.cpu.program) / 2, 0.01);
  const double bareAll = std::max((before.allCpu() + after.allCpu()) / 2, 0.01);
  const double share = 100 * search.ticksPerSecond / bareRate;
  const double times = search.cpu.program / bareCpu;
  printRow("search " + std::to_string(round), search.ticksPerSecond, fixed(share, 1),
           search.cpu.program, fixed(times), search.cpu, fixed(search.allCpu() / bareAll));
  // Judged on the figures as printed.
  return std::stod(fixed(share, 1)) >= lowestShareOfBareRate &&
         std::stod(fixed(times)) <= mostTimesBareCpu;
}

int measure(const Settings& settings) {
  MeasurementRig rig("measure");
  const std::string loadBefore = loadAverages();
  std::vector<BareFigures> bare = {runBareLoop(rig, settings.bareSeconds, "0")};
  std::vector<SearchFigures> searches;
  for (int round = 1; round <= settings.rounds; ++round) {
    searches.push_back(runSearch(rig, "search-" + std::to_string(round), settings.seconds));
    bare.push_back(runBareLoop(rig, settings.bareSeconds, std::to_string(round)));
  }
  const std::string loadAfter = loadAverages();

  std::printf("\nNinefold search tick against a bare 1 ms SetTimer loop (build/%s, %u cores)\n",
              rig.treeName().c_str(), std::thread::hardware_concurrency());
  std::printf("load average before: %s; after: %s\n", loadBefore.c_str(), loadAfter.c_str());
  std::printf(
      "CPU = utime+stime of the program's Linux process; wineserver, Xvfb and the prefix's\n"
      "service processes separately; all in CPU ms per second of wall time. 'x all' compares\n"
      "program + wineserver + Xvfb with the same sum for the bare loop\n\n");
  std::printf("%-12s %8s %7s %9s %7s %11s %7s %9s %6s\n", "run", "ticks/s", "%bare", "CPU ms/s",
              "x bare", "wineserver", "Xvfb", "services", "x all");
  bool goalsMet = true;
  printBareRow("bare loop 0", bare[0]);
  for (std::size_t i = 0; i < searches.size(); ++i) {
    goalsMet &= printSearchRow(static_cast<int>(i + 1), searches[i], bare[i], bare[i + 1]);
    printBareRow("bare loop " + std::to_string(i + 1), bare[i + 1]);
  }
  std::printf(
      "\ngoals: ticks/s at least %.0f%% of the bare rate; CPU ms/s at most %.1fx the bare "
      "loop's\n",
      lowestShareOfBareRate, mostTimesBareCpu);
  std::printf("result: %s\n", goalsMet ? "goals met" : "a goal is missed");
  std::printf("files: %s\n", rig.workFolder().c_str());
  return goalsMet ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const MeasurementOptions options = {
      {"--seconds", "N", "how long each search runs between Start and Exit (60)",
       positiveNumber(settings.seconds)},
      {"--bare-seconds", "N", "how long each bare loop counts (30)",
       positiveNumber(settings.bareSeconds)},
      {"--rounds", "R", "bare, then R times (search, bare) (1)", wholeNumber(settings.rounds, 1)},
  };
  if (const auto early = readMeasurementOptions("ninefold-measure-ticks", options, argc, argv)) {
    return *early;
  }
  try {
    return measure(settings);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "error: %s\n", failure.what());
    return 1;
  }
}

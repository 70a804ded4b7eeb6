/*
 * Runs timer-baseline.exe under Wine and measures the CPU time that it and the Wine services take
 * while it ticks. The program's output file is the only channel back: waitForLine polls it for a
 * key that marks a phase, and runBareLoop takes a CPU sample at each of the two marks. The rates
 * come from the difference between the samples, the program's own figures from the file once it
 * has exited.
 */
#include "measurements/bare_loop.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "e2e/rig/child_process.h"
#include "e2e/rig/e2e_config.h"

namespace ninefold::measure {
namespace {

constexpr std::chrono::seconds startLimit{60};
constexpr std::chrono::seconds finishSlack{60};
// The pause keeps the process alive for the second CPU sample, which is taken after the figures
// appear.
constexpr int holdMilliseconds = 1500;  // the loop idles this long after its figures

// The loop's "key value" lines so far; msvcrt writes CR LF line ends.
std::map<std::string, std::string> figuresIn(const std::filesystem::path& file) {
  std::map<std::string, std::string> figures;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string key, value;
    words >> key >> value;
    figures[key] = value;
  }
  return figures;
}

void waitForLine(const std::filesystem::path& file, const std::string& key, e2e::ChildProcess& loop,
                 std::chrono::milliseconds limit, const char* ifEnded, const char* ifLate) {
  // The wait also ends when the program does, so a crash is reported at once instead of after the
  // full limit.
  const bool seen =
      e2e::waitUntil([&] { return figuresIn(file).count(key) > 0 || !loop.running(); }, limit);
  // Read again, as the line may have been written between the last look at the file and the
  // program's end.
  if (figuresIn(file).count(key)) return;
  throw std::runtime_error(std::string("timer-baseline ") + (seen ? ifEnded : ifLate) + " (see " +
                           file.string() + ")");
}

}  // namespace

BareFigures runBareLoop(MeasurementRig& rig, double seconds, const std::string& tag) {
  const std::vector<pid_t> services = rig.servicesBut(-1);
  const std::filesystem::path output = rig.workFolder() / ("bare-" + tag + ".out");
  e2e::Launch launch;
  const std::filesystem::path loopExe =
      e2e::config::ninefoldExe().parent_path() / "measurements" / "timer-baseline.exe";
  launch.arguments = {e2e::config::wineLoader().string(), loopExe.string(), fixed(seconds, 3),
                      std::to_string(holdMilliseconds)};
  launch.workingFolder = rig.workFolder();
  launch.outputFile = output;
  launch.environment = rig.rig().wineEnvironment();
  e2e::ChildProcess loop(launch);

  waitForLine(output, "counting", loop, startLimit, "ended early", "did not start ticking");
  const CpuSample first = rig.sample(loop.pid(), services);
  // The limit grows with the run: 2.5 seconds of ticking allow 62.5 seconds in all.
  waitForLine(output, "cpu_ms", loop,
              std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::duration<double>(seconds) + finishSlack),
              "ended without its figures", "did not finish");
  const CpuSample last = rig.sample(loop.pid(), services);
  if (loop.waitForExit(std::chrono::seconds(30)) != 0) {
    throw std::runtime_error("timer-baseline failed (see " + output.string() + ")");
  }

  const auto figures = figuresIn(output);
  BareFigures bare;
  bare.ticksPerSecond = std::stod(figures.at("ticks_per_second"));
  bare.cpu = ratesBetween(first, last);
  // Milliseconds of CPU per second of run, the unit of the sampled rates: 50 ms over 2 s gives 25.
  bare.ownCpu = std::stod(figures.at("cpu_ms")) / std::stod(figures.at("seconds"));
  note("  services, CPU ms/s: " + bare.cpu.servicesEach);
  note("bare loop (" + tag + "): " + figures.at("ticks_per_second") + " ticks/s, CPU " +
       fixed(bare.cpu.program) + " ms/s (own count " + fixed(bare.ownCpu) + "), wineserver " +
       fixed(bare.cpu.server) + " ms/s");
  return bare;
}

}  // namespace ninefold::measure

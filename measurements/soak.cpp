// ninefold-soak: long runs of the search, driven through the window as a
// user would, that check the report and the process's memory. Run by
// scripts/soak.sh, whose opening comment tells what each run checks.
//
// Exit code 0 when every check passes, 3 when a check fails, 1 when the run
// itself fails.

#include <sys/types.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/rig/clipboard.h"
#include "e2e/rig/results_text.h"
#include "measurements/bare_loop.h"
#include "measurements/driven_ninefold.h"
#include "measurements/measurement_options.h"
#include "measurements/proc_figures.h"

namespace {

using namespace ninefold::measure;
using ninefold::e2e::Report;

constexpr double sampleEvery = 30;  // seconds
constexpr double bareSeconds = 30;
// Typed into the target editor and later compared, as text, with the target the report names.
constexpr const char* target = "10";
// After the first minute the list's memory may grow by this much per line
// it gained (its text is kept twice, as wide characters and in line
// records), on top of a megabyte.
constexpr double kilobytesPerLine = 4;
constexpr double allowedGrowthKilobytes = 1024;

// The defaults are repeated by hand in the help texts in main, so a change here needs one there
// too. soak tests runs by exclusion, which relies on main letting only its three words through.
struct Settings {
  int minutes = 10;
  int pasteMinutes = 3;
  int lines = 30000;
  std::string runs = "both";
};

// Counts the failed checks of both runs. A failed check does not stop the run, so the later ones
// still report; soak turns a count above 0 into exit code 3.
int failures = 0;

void check(bool passed, const std::string& what) {
  std::printf("  %s  %s\n", passed ? "ok  " : "FAIL", what.c_str());
  if (!passed) ++failures;
}

struct MemorySample {
  double seconds;
  double rss, anon, vmSize;  // kB
  double cpu;                // ms per second since the sample before
};

// A status field in kB, as a double (it holds any such figure exactly).
double kilobytes(pid_t pid, std::string_view field) {
  return static_cast<double>(statusKilobytes(pid, field));
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Samples the process's memory and CPU every sampleEvery seconds for
// `seconds`, from `start` on.
std::vector<MemorySample> sampleMemory(pid_t pid, Clock::time_point start, double seconds) {
  // Samples fall at 0, 30, 60 ... s, the last one at or before `seconds`: 60 s and 70 s both give
  // three, and the 70 s run then waits out its last 10 s. Each sleep aims at a moment counted from
  // start, so the time that sampling takes does not add up.
  std::vector<MemorySample> samples;
  double lastCpu = cpuMilliseconds(pid);
  Clock::time_point lastAt = start;
  for (double next = 0;; next += sampleEvery) {
    const Clock::time_point now = Clock::now();
    const double cpu = cpuMilliseconds(pid);
    // The small addition keeps the division below defined when no time has passed since lastAt.
    const double interval = std::chrono::duration<double>(now - lastAt).count() + 1e-6;
    samples.push_back({secondsSince(start), kilobytes(pid, "VmRSS"), kilobytes(pid, "RssAnon"),
                       kilobytes(pid, "VmSize"), (cpu - lastCpu) / interval});
    lastCpu = cpu;
    lastAt = now;
    // Once the pid is gone its figures read as 0, which memoryFlat would take for shrinking
    // memory; the throw discards the samples instead.
    if (processName(pid).empty()) throw std::runtime_error("Ninefold ended during the run");
    if (next + sampleEvery > seconds) break;
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(next + sampleEvery)));
  }
  // Waits out what is left after the last sample, so that the caller does not press Exit before
  // `seconds` have passed.
  std::this_thread::sleep_until(
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  return samples;
}

void printMemoryCurve(pid_t pid, const std::vector<MemorySample>& samples) {
  std::printf("  memory of the Ninefold.exe process (pid %d), every %.0f s:\n", pid, sampleEvery);
  std::printf("  %8s %10s %10s %11s %9s\n", "t (s)", "RSS (MB)", "anon (MB)", "VmSize (MB)",
              "CPU ms/s");
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const MemorySample& s = samples[i];
    // The first sample's CPU figure covers just the moment since the start, too short to mean
    // anything, so a dash stands in its place.
    std::printf("  %8.0f %10.2f %10.2f %11.1f %9s\n", s.seconds, s.rss / 1024.0, s.anon / 1024.0,
                s.vmSize / 1024.0, i == 0 ? "-" : fixed(s.cpu, 1).c_str());
  }
}

// Flat: after the first minute, RSS grows by no more than the allowance for
// the lines the list gained meanwhile.
bool memoryFlat(const std::vector<MemorySample>& samples, int linesGained) {
  // Samples before 60 s are left out, so memory taken while the search gets going is not held
  // against it.
  std::vector<double> times, sizes;
  for (const MemorySample& s : samples) {
    if (s.seconds >= 60) {
      times.push_back(s.seconds);
      sizes.push_back(s.rss);
    }
  }
  // A one-minute run has a single sample from 60 s on, so it ends here and counts as passed, with
  // the message to say so.
  if (times.size() < 2) {
    std::printf("  (too short a run to judge the memory after its first minute)\n");
    return true;
  }
  // Only the first and last of these samples decide; the slope is printed for the reader, times 60
  // to make it per minute. With 500 lines gained the allowance is 1024 + 4 * 500 = 3024 KB.
  const double growth = sizes.back() - sizes.front();
  const double allowed = allowedGrowthKilobytes + kilobytesPerLine * linesGained;
  std::printf("  RSS from t=%.0f s to t=%.0f s: %+.0f KB (slope %+.1f KB/min); allowed %.0f KB\n",
              times.front(), times.back(), growth, leastSquaresSlope(times, sizes) * 60, allowed);
  return growth <= allowed;
}

struct SearchRun {
  Report report;
  double wall = 0;  // Start release to Exit release, s
  double cpu = 0;   // ms per second of searching
  std::vector<MemorySample> memory;
  pid_t pid = 0;
  // A tick makes 9 attempts: 540000 attempts in 60 s are 60000 ticks, or 1000 per second. The
  // attempts must be a number and wall must be set, so this is for a run that searchThenExit has
  // filled in.
  double ticksPerSecond() const { return std::stod(report.attempts) / 9 / wall; }
};

// Starts the search, samples the memory for `seconds`, exits and reads the
// report, checking what every run must show.
std::optional<SearchRun> searchThenExit(DrivenNinefold& ninefold, double seconds) {
  SearchRun run;
  run.pid = ninefold.pid();
  const Clock::time_point started = ninefold.startSearch();
  const double cpuBefore = cpuMilliseconds(run.pid);
  run.memory = sampleMemory(run.pid, started, seconds);
  // Both figures are taken before exit: a process that has ended reads as 0 CPU. The divisor is
  // this time and not wall, so the work of leaving the program is in neither part of the rate.
  const double searched = secondsSince(started);
  const double cpuAfter = cpuMilliseconds(run.pid);
  const Clock::time_point ended = ninefold.exit();
  run.wall = std::chrono::duration<double>(ended - started).count();
  run.cpu = (cpuAfter - cpuBefore) / searched;
  // A report that is missing or not alone becomes a failed check, and the empty result tells the
  // caller to skip what depends on it. Failures of startSearch, sampleMemory or exit are not
  // caught here and end the whole soak.
  try {
    run.report = ninefold.report();
  } catch (const std::runtime_error&) {
    check(false, "exactly one report in combinations.txt");
    return std::nullopt;
  }
  check(true, "exactly one report in combinations.txt");
  check(run.report.target == target,
        "the report's target is \"" + run.report.target + "\" (expected \"" + target + "\")");
  const std::string& attempts = run.report.attempts;
  // The order matters: stoll throws on a text that is empty or has no digits, so the two tests
  // before it must come first. A remainder would mean that the attempts do not make whole ticks.
  check(!attempts.empty() && attempts.find_first_not_of("0123456789") == std::string::npos &&
            std::stoll(attempts) % 9 == 0,
        "attempts " + attempts + ", a multiple of 9");
  return run;
}

void checkHitLines(const std::vector<std::string>& lines, const std::string& hits,
                   const std::string& which) {
  // Two separate checks: each line must parse as a hit line, and their number must equal the
  // report's own count. The counts are compared as text, so hits has to be plain digits without
  // leading zeros.
  int bad = 0;
  for (const std::string& line : lines) bad += !ninefold::e2e::readHitLine(line);
  check(bad == 0, which + " (" + std::to_string(bad) + " are not)");
  check(std::to_string(lines.size()) == hits,
        "hit lines " + std::to_string(lines.size()) + " == hits count " + hits);
}

// Hits found at an elapsed time of a minute or more.
int linesAfterFirstMinute(const std::vector<std::string>& hitLines) {
  // The limit of 60 s matches the one in memoryFlat, which takes this count as the lines gained
  // over the span it judges. Lines that do not parse are not counted.
  int late = 0;
  for (const std::string& line : hitLines) {
    const std::optional<ninefold::e2e::HitLine> hit = ninefold::e2e::readHitLine(line);
    late += hit && ninefold::e2e::secondsOf(hit->elapsed) >= 60;
  }
  return late;
}

std::optional<double> runPlain(MeasurementRig& rig, int minutes) {
  std::printf("\n(a) plain search, target %s, %d min\n", target, minutes);
  DrivenNinefold ninefold(rig);
  // clear returns once the results file exists, the same file that the report is read from after
  // the search.
  ninefold.clear();
  ninefold.setTarget(target);
  const auto run = searchThenExit(ninefold, minutes * 60.0);
  if (!run) return std::nullopt;
  const Report& report = run->report;
  checkHitLines(report.hitLines, report.hits, "every list line is a hit line");
  const double attempts = std::stod(report.attempts);
  const double hits = std::stod(report.hits);
  std::printf(
      "  %s attempts (%s ticks) and %s hits in %s s (report says %s): %s ticks/s, CPU "
      "%s ms/s\n",
      report.attempts.c_str(), fixed(attempts / 9, 0).c_str(), report.hits.c_str(),
      fixed(run->wall, 1).c_str(), report.elapsed.c_str(), fixed(run->ticksPerSecond()).c_str(),
      fixed(run->cpu).c_str());
  std::printf("  one hit in %s attempts\n", fixed(attempts / 9 / (hits > 0 ? hits : 1), 0).c_str());
  printMemoryCurve(run->pid, run->memory);
  const int late = linesAfterFirstMinute(report.hitLines);
  check(memoryFlat(run->memory, late),
        "memory stays flat apart from the list's " + std::to_string(late) + " later lines");
  return run->ticksPerSecond();
}

// Numbered lines, some empty, some long enough to wrap.
std::string pasteLines(int count) {
  std::ostringstream text;
  char line[64];
  for (int i = 1; i <= count; ++i) {
    if (i % 1000 == 500) {
      text << '\n';
    } else if (i % 1500 == 0) {
      std::snprintf(line, sizeof line, "long pasted line %05d:", i);
      text << line;
      for (int k = 0; k < 12; ++k) text << " the quick brown fox jumps";
      text << '\n';
    } else {
      // Even at the option's limit of 1000000 lines this text is 48 characters, which fits in
      // line.
      std::snprintf(line, sizeof line, "pasted line %05d of %d 1+2+3+4+5+6+7+8*9", i, count);
      text << line << '\n';
    }
  }
  return text.str();
}

// Gives the lines that runPaste expects at the head of the report. It works on the very text that
// goes on the clipboard, so a change to pasteLines needs no change here.
std::vector<std::string> nonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Waits until the process has been idle (under 5 ms of CPU in half a
// second) four times running, once it has been busy or after 10 s.
bool waitIdle(pid_t pid, double timeoutSeconds) {
  const Clock::time_point start = Clock::now();
  bool busy = false;
  int quiet = 0;
  double last = cpuMilliseconds(pid);
  // Without the busy part, the quiet before the paste has begun would pass for its end. A process
  // that never gets busy is let go after 10 s; one that did needs four quiet half seconds in a
  // row, about 2 s.
  while (quiet < 4 || (!busy && secondsSince(start) < 10)) {
    if (secondsSince(start) >= timeoutSeconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double now = cpuMilliseconds(pid);
    // At the usual 100 clock ticks per second the CPU time moves in steps of 10 ms, so less than 5
    // means that not one tick was added.
    if (now - last < 5) {
      ++quiet;
    } else {
      quiet = 0;
      busy = true;
    }
    last = now;
  }
  return true;
}

std::optional<double> runPaste(MeasurementRig& rig, int minutes, int lineCount) {
  std::printf("\n(b) search over a list of %d pasted lines, target %s, %d min\n", lineCount, target,
              minutes);
  const std::string text = pasteLines(lineCount);
  const std::vector<std::string> pasted = nonEmptyLines(text);
  DrivenNinefold ninefold(rig);
  ninefold.clear();
  ninefold.setTarget(target);
  ninefold::e2e::Clipboard clipboard(rig.rig().wineEnvironment(), rig.workFolder());
  clipboard.putForWine(text);
  const double rssBefore = kilobytes(ninefold.pid(), "VmRSS");
  const double cpuBefore = cpuMilliseconds(ninefold.pid());
  const Clock::time_point pasteStart = Clock::now();
  ninefold.pasteIntoList();
  // The search starts only after the paste has settled; otherwise the paste's CPU time and memory
  // growth would be counted as the search's.
  if (!waitIdle(ninefold.pid(), 600))
    throw std::runtime_error("Ninefold did not settle after the paste");
  // The time printed includes the quiet stretch that waitIdle needs to be sure, hence "within".
  std::printf("  paste of %zu bytes: done within %s s, %.0f ms of CPU; RSS %s -> %s MB\n",
              text.size(), fixed(secondsSince(pasteStart), 1).c_str(),
              cpuMilliseconds(ninefold.pid()) - cpuBefore, fixed(rssBefore / 1024.0).c_str(),
              fixed(kilobytes(ninefold.pid(), "VmRSS") / 1024.0).c_str());
  const auto run = searchThenExit(ninefold, minutes * 60.0);
  if (!run) return std::nullopt;
  const std::vector<std::string>& lines = run->report.hitLines;
  // A report with fewer lines than were pasted fails at once, with no difference printed.
  // Otherwise the loop stops at the first line that differs, and the number in most pasted lines
  // shows how far the list has shifted.
  bool same = lines.size() >= pasted.size();
  for (std::size_t i = 0; same && i < pasted.size(); ++i) {
    if (lines[i] != pasted[i]) {
      same = false;
      std::printf("  first difference at list line %zu: '%s'\n", i + 1, lines[i].c_str());
    }
  }
  check(same, "the report starts with all " + std::to_string(pasted.size()) +
                  " pasted non-empty lines, in order");
  // What follows the pasted part: 29970 pasted lines and a report of 29982 leave 12 hits. min
  // keeps the start inside the vector when the report is too short, and hits is then empty.
  const std::vector<std::string> hits(
      lines.begin() + static_cast<std::ptrdiff_t>(std::min(pasted.size(), lines.size())),
      lines.end());
  checkHitLines(hits, run->report.hits, "every line after them is a hit line");
  std::printf("  %s attempts and %s hits in %s s: %s ticks/s, CPU %s ms/s\n",
              run->report.attempts.c_str(), run->report.hits.c_str(), fixed(run->wall, 1).c_str(),
              fixed(run->ticksPerSecond()).c_str(), fixed(run->cpu).c_str());
  printMemoryCurve(run->pid, run->memory);
  // All hits count as lines gained here, those of the first minute too, so 200 hits allow 1024 +
  // 800 = 1824 KB. The pasted lines do not count, because they were in the list before the first
  // sample.
  check(memoryFlat(run->memory, std::stoi(run->report.hits)),
        "memory stays flat apart from the list's growth");
  return run->ticksPerSecond();
}

int soak(const Settings& settings) {
  // Asked before the rig starts, so that a missing tool shows at once and not after the plain run.
  // The plain run alone does not use the clipboard and goes on without it.
  if (settings.runs != "plain" && !std::filesystem::exists("/usr/bin/xclip")) {
    throw std::runtime_error("xclip is missing: run scripts/install-deps.sh as root");
  }
  MeasurementRig rig("soak");
  std::printf("Ninefold soak runs (build/%s, %u cores); load average at start: %s\n",
              rig.treeName().c_str(), std::thread::hardware_concurrency(),
              loadAverages(" ").c_str());
  const BareFigures bare = runBareLoop(rig, bareSeconds, "0");
  std::printf("bare 1 ms SetTimer loop: %s ticks/s, CPU %s ms/s\n",
              fixed(bare.ticksPerSecond).c_str(), fixed(bare.cpu.program).c_str());
  // Standard output is buffered when it goes to a file or a pipe, while the notes on standard
  // error are not; this brings the opening lines out before the long runs.
  std::fflush(stdout);
  // Each stays empty when its run was not asked for or gave no single report. The comparison below
  // is then left out or falls back on the bare loop; a missing report has already been counted as
  // a failure.
  std::optional<double> plainRate, pasteRate;
  if (settings.runs != "paste") plainRate = runPlain(rig, settings.minutes);
  if (settings.runs != "plain") pasteRate = runPaste(rig, settings.pasteMinutes, settings.lines);
  std::printf("\nticks per second: bare loop %s", fixed(bare.ticksPerSecond).c_str());
  if (plainRate) std::printf(", plain search %s", fixed(*plainRate).c_str());
  if (pasteRate) std::printf(", search over the pasted list %s", fixed(*pasteRate).c_str());
  std::printf("\n");
  if (pasteRate) {
    // The plain search is the closer reference, as it is the same program without the pasted
    // lines. At 990 ticks/s for it the limit is 940.5, so 950 with the list passes and prints as
    // 96.0%.
    const double reference = plainRate ? *plainRate : bare.ticksPerSecond;
    check(*pasteRate >= 0.95 * reference,
          std::string("with the pasted list the ticks keep at least 95% of ") +
              (plainRate ? "the plain search" : "the bare loop") + "'s rate (" +
              fixed(100 * *pasteRate / reference, 1) + "%)");
  }
  std::printf("load average at the end: %s\n", loadAverages(" ").c_str());
  std::printf("files: %s\n", rig.workFolder().c_str());
  if (failures == 0) {
    std::printf("result: all checks pass\n");
    return 0;
  }
  std::printf("result: %d check(s) failed\n", failures);
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  // The rows hold references into settings, which therefore has to exist before the table and
  // outlast the parsing.
  const MeasurementOptions options = {
      {"--minutes", "N", "(a) how long the plain search runs (10)",
       wholeNumber(settings.minutes, 1)},
      {"--paste-minutes", "N", "(b) how long the search runs over the pasted list (3)",
       wholeNumber(settings.pasteMinutes, 1)},
      {"--lines", "N", "(b) how many lines go on the clipboard (30000)",
       wholeNumber(settings.lines, 0)},
      {"--run", "WHICH", "which runs to make: plain, paste or both (both)",
       [&settings](const std::string& value) -> ninefold::UsageFault {
         // Any other word is refused here because soak would take it for "both": it differs from
         // "plain" and from "paste".
         if (value != "plain" && value != "paste" && value != "both") {
           return std::string("--run is plain, paste or both");
         }
         settings.runs = value;
         return std::nullopt;
       }},
  };
  if (const auto early = readMeasurementOptions("ninefold-soak", options, argc, argv)) {
    return *early;
  }
  try {
    return soak(settings);
  } catch (const std::exception& failure) {
    // Brings out the results printed so far before the error, so that the two appear in order when
    // both streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "error: %s\n", failure.what());
    return 1;
  }
}

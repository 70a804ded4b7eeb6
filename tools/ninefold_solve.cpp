// ninefold-solve: visits every expression of the search's space with the
// evaluator's own arithmetic and answers for a target text, tallies the
// whole numbers, or finds the values nearest to a number. See solveUsage
// (tools/solve_options.cpp) for the command line.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "arithmetic/x87_precision.h"
#include "solver/nearest_sinks.h"
#include "solver/nearest_values.h"
#include "solver/solve_report.h"
#include "solver/solve_run.h"
#include "solver/solve_sinks.h"
#include "solver/solve_tasks.h"
#include "solver/target_text.h"
#include "tools/command_line.h"
#include "tools/solve_options.h"
#include "tools/standard_output.h"
#include "tools/tool_entry.h"

namespace {

using namespace ninefold;

WalkControl control;
std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) {
  interrupted = true;
  control.stop = true;
}

bool stderrIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(fileno(stderr)) != 0;
#endif
}

// Share done, expressions per second and time left, on one line of a
// terminal's standard error.
class ProgressLine {
 public:
  ProgressLine(bool shown, std::uint64_t total)
      : shown_(shown), total_(total), start_(std::chrono::steady_clock::now()) {}

  void update(std::uint64_t visited) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < std::chrono::milliseconds(500)) return;
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // Counts of expressions are far below 2^53, so doubles hold them exactly.
    const auto done = static_cast<double>(visited);
    const auto all = static_cast<double>(total_);
    const double rate = seconds > 0 ? done / seconds : 0;
    char text[96];
    std::snprintf(text, sizeof text, "\r%5.1f %%  %.1f million expressions/s", 100.0 * done / all,
                  rate / 1e6);
    std::string line = text;
    if (rate > 0) line += "  " + durationText((all - done) / rate) + " left";
    line.resize(std::max<std::size_t>(line.size(), width_), ' ');
    width_ = line.size();
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }

  void clear() {
    if (!shown_ || width_ == 0) return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
    std::fflush(stderr);
  }

 private:
  bool shown_;
  std::uint64_t total_;
  std::chrono::steady_clock::time_point start_, lastShown_{};
  std::size_t width_ = 0;
};

int outputFailure(const StandardOutput& output) {
  std::fprintf(stderr, "ninefold-solve: cannot write the output: %s\n",
               std::strerror(output.errorNumber()));
  return exitStreamFailure;
}

// Ends a run: the summary, then the exit status.
int finish(StandardOutput& output, const std::string& summary, bool summaryToError) {
  if (!summaryToError) output.write(summary);
  if (!output.close()) return outputFailure(output);
  if (summaryToError) std::fputs(summary.c_str(), stderr);
  return exitSuccess;
}

// onList: each task's list, in task order; none, nothing is listed.
template <class Sink, class MakeSink, class List = typename ListOf<Sink>::type>
std::vector<Sink> walkAll(const SolveOptions& options, const SolveSpace& space, MakeSink makeSink,
                          std::type_identity_t<std::function<void(const List&)>> onList = {}) {
  control.visited = 0;  // each walk's progress from its start
  TaskRunner<List> runner;
  runner.threads =
      options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  runner.onList = std::move(onList);
  ProgressLine progress(!options.quiet && stderrIsTerminal(), space.expressions);
  runner.onTick = [&] { progress.update(control.visited); };
  auto sinks = runTasks<Sink>(tasksUnder(space.prefix), runner, control, makeSink);
  progress.clear();
  return sinks;
}

int interruptedRun(const SolveSpace& space) {
  std::fprintf(stderr, "ninefold-solve: interrupted after %llu of %llu expressions; no answer\n",
               static_cast<unsigned long long>(control.visited.load()),
               static_cast<unsigned long long>(space.expressions));
  return exitInterrupted;
}

int solveTarget(const SolveOptions& options, const std::string& target, const SolveSpace& space,
                StandardOutput& output) {
  const TargetReading reading = readTarget(target, options.separator);
  if (!reading.values) {
    return finish(output, options.quiet ? "0\n" : impossibleTargetReport(target, reading.fault),
                  options.list && !options.quiet);
  }
  const TextInterval values = *reading.values;
  std::function<void(const std::string&)> writeList;
  if (options.list) {
    writeList = [&](const std::string& list) {
      if (!output.write(list)) control.stop = true;
    };
  }
  auto sinks = walkAll<TargetSink>(
      options, space, [&] { return TargetSink(values, options.separator, control); }, writeList);
  if (output.failed()) return outputFailure(output);
  if (interrupted) return interruptedRun(space);
  std::uint64_t matches = 0;
  NeighbourTexts neighbours;
  for (const TargetSink& sink : sinks) {
    matches += sink.matches();
    neighbours.merge(sink.neighbours());
  }
  if (options.quiet)
    return finish(output, options.list ? "" : std::to_string(matches) + "\n", false);
  return finish(output, targetReport(target, matches, space, options.rate, neighbours),
                options.list);
}

// Writes the expressions of the values, value by value, each in byte
// order. A walk writes the first of its values as it goes and keeps the
// lists of the next ones, as many as fit in listBudget, for its end; the
// values after those get a walk of their own. False when interrupted or
// the output failed.
bool listExpressionsOf(const std::vector<NearestValues::Value>& values, const SolveOptions& options,
                       const SolveSpace& space, StandardOutput& output) {
  constexpr std::uint64_t listBudget = std::uint64_t{256} << 20;
  constexpr std::uint64_t lineBytes = expressionLength + 1;
  for (std::size_t first = 0; first < values.size();) {
    std::size_t end = first + 1;
    for (std::uint64_t kept = 0;
         end < values.size() && kept + values[end].count * lineBytes <= listBudget; ++end) {
      kept += values[end].count * lineBytes;
    }
    std::vector<long double> batch;
    for (std::size_t i = first; i < end; ++i) batch.push_back(values[i].value);
    std::vector<std::string> later(batch.size());
    auto takeLists = [&](const ValuesListSink::List& lists) {
      if (lists.empty()) return;
      if (!output.write(lists[0])) control.stop = true;
      for (std::size_t i = 1; i < lists.size(); ++i) later[i] += lists[i];
    };
    walkAll<ValuesListSink>(
        options, space, [&] { return ValuesListSink(batch, control); }, takeLists);
    if (output.failed() || interrupted) return false;
    for (std::size_t i = 1; i < later.size(); ++i) output.write(later[i]);
    first = end;
  }
  return true;
}

int solveNearest(const SolveOptions& options, const SolveSpace& space, StandardOutput& output) {
  const Nearness nearness(*options.nearestX);
  const std::size_t count = options.nearestCount();
  auto sinks =
      walkAll<NearestSink>(options, space, [&] { return NearestSink(nearness, count, control); });
  if (interrupted) return interruptedRun(space);
  NearestValues nearest(nearness, count);
  for (const NearestSink& sink : sinks) nearest.merge(sink.values());
  const std::vector<NearestValues::Value> values = nearest.byDistance();
  const std::string lines = nearestLines(values, nearness, options.separator);
  const std::string summary =
      options.quiet ? "" : nearestReport(*options.nearestText, values.size(), space);
  if (!options.list) {
    output.write(lines);
    return finish(output, summary, true);
  }
  if (!listExpressionsOf(values, options, space, output)) {
    return output.failed() ? outputFailure(output) : interruptedRun(space);
  }
  return finish(output, options.quiet ? "" : lines + summary, true);
}

int tallyWholeNumbers(const SolveOptions& options, const SolveSpace& space,
                      StandardOutput& output) {
  auto sinks = walkAll<WholeSink>(options, space, [&] { return WholeSink(control); });
  if (interrupted) return interruptedRun(space);
  WholeTally tally;
  for (const WholeSink& sink : sinks) tally.merge(sink.tally());
  output.write(wholeTallyLines(tally));
  return finish(output, options.quiet ? "" : wholeTallyReport(tally, space), true);
}

}  // namespace

int runTool(std::span<const CommandArgument> arguments) {
  ensureExtendedPrecision();
  const ParsedSolveOptions parsed = parseSolveOptions(arguments);
  StandardOutput output;
  if (parsed.help) {
    output.write(solveUsage());
    return output.close() ? exitSuccess : outputFailure(output);
  }
  if (parsed.error) {
    std::fprintf(stderr, "ninefold-solve: %s\n(ninefold-solve --help tells more)\n",
                 parsed.error->c_str());
    return exitUsage;
  }
  const SolveOptions& options = parsed.options;
  const SolveSpace space{options.prefix, expressionsUnder(options.prefix)};
  std::signal(SIGINT, onInterrupt);
  if (options.target) return solveTarget(options, *options.target, space, output);
  if (options.nearestX) return solveNearest(options, space, output);
  return tallyWholeNumbers(options, space, output);
}

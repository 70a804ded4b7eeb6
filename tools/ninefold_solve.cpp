// ninefold-solve: visits every expression of the search's space with the
// evaluator's own arithmetic and answers for a target text, tallies the
// whole numbers, or finds the values nearest to a number. See solveUsage
// (tools/solve_options.cpp) for the command line.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "arithmetic/number_text.h"
#include "arithmetic/x87_precision.h"
#include "solver/nearest_sinks.h"
#include "solver/nearest_values.h"
#include "solver/solve_report.h"
#include "solver/solve_run.h"
#include "solver/solve_sinks.h"
#include "solver/solve_tasks.h"
#include "solver/target_text.h"
#include "solver/value_classes.h"
#include "tools/command_line.h"
#include "tools/solve_options.h"
#include "tools/standard_output.h"
#include "tools/targets_file.h"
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

unsigned threadCount(const SolveOptions& options) {
  return options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(i) for i from 0 to n - 1 on up to `threads` threads.
template <class Work>
void onThreads(unsigned threads, std::size_t n, Work work) {
  std::atomic<std::size_t> next{0};
  auto some = [&] {
    ensureExtendedPrecision();
    for (std::size_t i; (i = next++) < n;) work(i);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < std::min<std::size_t>(threads, n); ++t) helpers.emplace_back(some);
  some();
  for (std::thread& helper : helpers) helper.join();
}

// onList: each task's list, in task order; none, nothing is listed.
template <class Sink, class MakeSink, class List = typename ListOf<Sink>::type>
std::vector<Sink> walkAll(const SolveOptions& options, const SolveSpace& space, MakeSink makeSink,
                          std::type_identity_t<std::function<void(const List&)>> onList = {}) {
  control.visited = 0;  // each walk's progress from its start
  TaskRunner<List> runner;
  runner.threads = threadCount(options);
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

// What a run found for one target.
struct TargetAnswer {
  std::uint64_t matches = 0;
  NeighbourTexts neighbours;              // where nothing matches
  std::optional<std::string> impossible;  // why no result is ever written so
};

// The walk over every expression, listing the matches when asked. Nothing
// when interrupted or the output failed.
std::optional<TargetAnswer> answerByWalk(const SolveOptions& options, const std::string& target,
                                         const SolveSpace& space, StandardOutput& output) {
  const TargetReading reading = readTarget(target, options.separator);
  if (!reading.values) return TargetAnswer{0, {}, reading.fault};
  const TextInterval values = *reading.values;
  std::function<void(const std::string&)> writeList;
  if (options.list) {
    writeList = [&](const std::string& list) {
      if (!output.write(list)) control.stop = true;
    };
  }
  auto sinks = walkAll<TargetSink>(
      options, space, [&] { return TargetSink(values, options.separator, control); }, writeList);
  if (output.failed() || interrupted) return std::nullopt;
  TargetAnswer answer;
  for (const TargetSink& sink : sinks) {
    answer.matches += sink.matches();
    answer.neighbours.merge(sink.neighbours());
  }
  return answer;
}

// The same from the value classes: the count, and where it is 0 the
// nearest texts below and above with their counts.
TargetAnswer answerByClasses(const ValueClasses& classes, const std::string& target,
                             char separator) {
  const TargetReading reading = readTarget(target, separator);
  if (!reading.values) return {0, {}, reading.fault};
  TargetAnswer answer;
  answer.matches = classes.count(reading.values->low, reading.values->high);
  if (answer.matches == 0) {
    auto neighbour = [&](std::optional<long double> value) -> std::optional<NeighbourText> {
      if (!value) return std::nullopt;
      std::string text = formatNumber(*value, separator);
      const TextInterval values = valuesWrittenAs(text, separator);
      return NeighbourText{std::move(text), values, classes.count(values.low, values.high)};
    };
    answer.neighbours.below = neighbour(classes.highestBelow(reading.values->low));
    answer.neighbours.above = neighbour(classes.lowestAbove(reading.values->high));
  }
  return answer;
}

std::string summaryOf(const SolveOptions& options, const std::string& target,
                      const TargetAnswer& answer, const SolveSpace& space) {
  if (answer.impossible) {
    return options.quiet ? "0\n" : impossibleTargetReport(target, *answer.impossible);
  }
  if (options.quiet) return std::to_string(answer.matches) + "\n";
  return targetReport(target, answer.matches, space, options.rate, answer.neighbours);
}

// One target with its matches listed (the summary then goes to standard
// error, and with --quiet nowhere).
int listTarget(const SolveOptions& options, const std::string& target, const SolveSpace& space,
               StandardOutput& output) {
  const std::optional<TargetAnswer> answer = answerByWalk(options, target, space, output);
  if (output.failed()) return outputFailure(output);
  if (!answer) return interruptedRun(space);
  return finish(output, options.quiet ? "" : summaryOf(options, target, *answer, space), true);
}

// Whether the value classes answer a target: where nothing is listed, and
// the space is the whole one or that of one first digit.
bool classesAnswer(const SolveOptions& options) {
  return !options.walk && !options.list && options.prefix.size() <= 1;
}

// The first digit the classes' expressions begin with, 0 for any.
int leadDigit(const SolveOptions& options) {
  return options.prefix.empty() ? 0 : options.prefix[0] - '0';
}

// Each target's summary in turn, a blank line between two (with --quiet a
// count a line). The value classes are built once for all of them and
// answer on every thread, a target each.
int solveTargets(const SolveOptions& options, const std::vector<std::string>& targets,
                 const SolveSpace& space, StandardOutput& output) {
  std::vector<TargetAnswer> answers(targets.size());
  if (classesAnswer(options)) {
    const unsigned threads = threadCount(options);
    const ValueClasses classes(leadDigit(options), threads);
    onThreads(threads, targets.size(), [&](std::size_t i) {
      answers[i] = answerByClasses(classes, targets[i], options.separator);
    });
    if (interrupted) return interruptedRun(space);
  } else {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const std::optional<TargetAnswer> answer = answerByWalk(options, targets[i], space, output);
      if (!answer) return interruptedRun(space);
      answers[i] = *answer;
    }
  }
  std::string summaries;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i > 0 && !options.quiet) summaries += "\n";
    summaries += summaryOf(options, targets[i], answers[i], space);
  }
  return finish(output, summaries, false);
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

// The values nearest to X from the value classes: the count + 1 nearest on
// either side of X are among them (two as far on either side included),
// then each one's count and first expression.
std::vector<NearestValues::Value> nearestByClasses(const SolveOptions& options,
                                                   const Nearness& nearness) {
  const unsigned threads = threadCount(options);
  const ValueClasses classes(leadDigit(options), threads);
  const std::size_t count = options.nearestCount();
  const long double x = options.nearestX->extended();
  std::vector<long double> sides[2];
  onThreads(threads, 2, [&](std::size_t side) {
    sides[side] = side == 0 ? classes.nearest(std::nextafter(x, -HUGE_VALL), -1, count + 1)
                            : classes.nearest(x, +1, count + 1);
  });
  NearestValues nearest(nearness, count);
  const std::array<char, expressionLength> unknown{};
  for (const auto& side : sides) {
    for (const long double value : side) nearest.take(value, unknown.data());
  }
  std::vector<NearestValues::Value> values = nearest.byDistance();
  onThreads(threads, values.size(), [&](std::size_t i) {
    NearestValues::Value& value = values[i];
    value.count = classes.count(value.value, value.value);
    const std::optional<std::string> first = classes.firstExpression(value.value);
    if (!first || first->size() != expressionLength) {
      throw std::logic_error("a value of the classes has no first expression");
    }
    std::copy(first->begin(), first->end(), value.first.begin());
  });
  return values;
}

int solveNearest(const SolveOptions& options, const SolveSpace& space, StandardOutput& output) {
  const Nearness nearness(*options.nearestX);
  const std::size_t count = options.nearestCount();
  std::vector<NearestValues::Value> values;
  if (classesAnswer(options)) {
    values = nearestByClasses(options, nearness);
  } else {
    auto sinks =
        walkAll<NearestSink>(options, space, [&] { return NearestSink(nearness, count, control); });
    if (interrupted) return interruptedRun(space);
    NearestValues nearest(nearness, count);
    for (const NearestSink& sink : sinks) nearest.merge(sink.values());
    values = nearest.byDistance();
  }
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
  if (options.nearestX) return solveNearest(options, space, output);
  if (options.integers) return tallyWholeNumbers(options, space, output);
  if (options.list) return listTarget(options, options.targets.front(), space, output);
  std::vector<std::string> targets = options.targets;
  int status = exitSuccess;
  if (options.targetsFile) {
    const TargetsFile file = readTargetsFile(*options.targetsFile);
    if (file.failure) {
      std::fprintf(stderr, "ninefold-solve: cannot read %s: %s\n", options.targetsFile->c_str(),
                   file.failure->c_str());
      return exitStreamFailure;
    }
    targets.insert(targets.end(), file.targets.begin(), file.targets.end());
    if (file.badLines) status = exitMalformedLines;
  }
  const int answered = solveTargets(options, targets, space, output);
  return answered == exitSuccess ? status : answered;
}

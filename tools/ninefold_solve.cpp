// ninefold-solve: tells of the expressions of the search's space, in the
// evaluator's own arithmetic, how many give a target text, which values lie
// nearest to a number, and which whole numbers they reach. The value
// classes (solver/value_classes.h) answer every question without visiting
// the expressions, many targets together; --walk, --list and a --prefix
// longer than one digit visit every expression. See solveUsage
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
#include <map>
#include <memory>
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
#include "tools/tool_version.h"

namespace {

using namespace ninefold;

WalkControl control;
std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) {
  interrupted = true;
  control.stop = true;
}

// Ctrl+C ends a read of standard input that waits, as it ends everything.
void hearInterrupts() {
#ifdef _WIN32
  std::signal(SIGINT, onInterrupt);
#else
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns
  sigaction(SIGINT, &action, nullptr);
#endif
}

bool stderrIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(fileno(stderr)) != 0;
#endif
}

// Share done, expressions per second and time left, on one line of a
// terminal's standard error; cleared before anything is written to
// standard output, which may show on the same terminal.
class ProgressLine {
 public:
  void show(std::uint64_t total) {
    shown_ = stderrIsTerminal();
    total_ = total;
    start_ = std::chrono::steady_clock::now();
    lastShown_ = {};
  }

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
    width_ = 0;
  }
  void end() {
    clear();
    shown_ = false;
  }

 private:
  bool shown_ = false;
  std::uint64_t total_ = 1;
  std::chrono::steady_clock::time_point start_, lastShown_{};
  std::size_t width_ = 0;
};

ProgressLine progress;

// Standard output, the progress line cleared before each write.
class Output {
 public:
  bool write(std::string_view text) {
    progress.clear();
    return output_.write(text);
  }
  // What has been written so far, out now: answers that wait for more of
  // their input to come.
  bool flush() { return output_.flush(); }
  bool close() { return output_.close(); }
  bool failed() const { return output_.failed(); }
  int errorNumber() const { return output_.errorNumber(); }

 private:
  StandardOutput output_;
};

int outputFailure(const Output& output) {
  progress.end();
  std::fprintf(stderr, "ninefold-solve: cannot write the output: %s\n",
               std::strerror(output.errorNumber()));
  return exitStreamFailure;
}

// Ends a run: the summary (to standard error where the answer went to
// standard output), then the exit status.
int finish(Output& output, const std::string& summary, bool summaryToError,
           int status = exitSuccess) {
  progress.end();
  if (!summaryToError) output.write(summary);
  if (!output.close()) return outputFailure(output);
  if (summaryToError) std::fputs(summary.c_str(), stderr);
  return status;
}

// What Ctrl+C leaves: what was done, said on standard error.
int interruptedRun(Output& output, const std::string& done) {
  progress.end();
  output.close();
  std::fprintf(stderr, "ninefold-solve: interrupted: %s\n", done.c_str());
  return exitInterrupted;
}

std::string walkedDone(const SolveSpace& space) {
  return "after " + std::to_string(control.visited.load()) + " of " +
         std::to_string(space.expressions) + " expressions; no answer";
}

unsigned threadCount(const SolveOptions& options) {
  return options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
}

bool tsv(const SolveOptions& options) { return options.format == SolveOptions::Format::tsv; }

// onList: each task's list, in task order; none, nothing is listed.
template <class Sink, class MakeSink, class List = typename ListOf<Sink>::type>
std::vector<Sink> walkAll(const SolveOptions& options, const SolveSpace& space, MakeSink makeSink,
                          std::type_identity_t<std::function<void(const List&)>> onList = {}) {
  control.visited = 0;  // each walk's progress from its start
  TaskRunner<List> runner;
  runner.threads = threadCount(options);
  runner.onList = std::move(onList);
  if (!options.quiet) progress.show(space.expressions);
  runner.onTick = [&] { progress.update(control.visited); };
  auto sinks = runTasks<Sink>(tasksUnder(space.prefix), runner, control, makeSink);
  progress.end();
  return sinks;
}

// Whether the value classes answer: where nothing is listed, and the space
// is the whole one or that of one first digit.
bool classesAnswer(const SolveOptions& options) {
  return !options.walk && !options.list && options.prefix.size() <= 1;
}

// The first digit the classes' expressions begin with, 0 for any.
int leadDigit(const SolveOptions& options) {
  return options.prefix.empty() ? 0 : options.prefix[0] - '0';
}

// The tables that pay for a question (solver/value_tables.h), measured
// on two cores: larger tables take longer to build and make each target
// quicker to answer. Up to 16 targets and the nearest values are answered
// soonest with the smallest; up to 100 targets and the tally with groups
// of seven as well; more targets with sums of seven besides.
enum class Question { fewTargets, someTargets, manyTargets, nearest, tally };

Question questionOfTargets(std::size_t targets) {
  constexpr std::size_t fewTargets = 16, someTargets = 100;
  return targets <= fewTargets    ? Question::fewTargets
         : targets <= someTargets ? Question::someTargets
                                  : Question::manyTargets;
}

KeptSizes keptFor(Question question) {
  switch (question) {
    case Question::someTargets:
    case Question::tally: return {8, 7, 6};
    case Question::manyTargets: return {8, 7, 7};
    default: return {8, 6, 6};
  }
}

std::unique_ptr<ValueClasses> classesFor(const SolveOptions& options, Question question) {
  return std::make_unique<ValueClasses>(leadDigit(options), threadCount(options), keptFor(question),
                                        question == Question::nearest, &interrupted);
}

// ---------------------------------------------------------------------------
// Targets

// What a run found for one target.
struct TargetAnswer {
  std::uint64_t matches = 0;
  NeighbourTexts neighbours;              // where nothing matches
  std::optional<std::string> impossible;  // why no result is ever written so
};

// One target of the command line or of a --targets file, and its answer.
struct TargetEntry {
  std::string text;
  std::optional<std::string> fault;  // a line that can be no target: why
  std::optional<TextInterval> values;
  TargetAnswer answer;
};

// The walk over every expression, listing the matches when asked. Nothing
// when interrupted or the output failed.
std::optional<TargetAnswer> answerByWalk(const SolveOptions& options, const std::string& target,
                                         const SolveSpace& space, Output& output) {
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

// Reads each target of the batch: its values where it is a number text,
// else why nothing is ever written so.
std::vector<TargetEntry*> readTargets(std::vector<TargetEntry>& batch, char separator) {
  std::vector<TargetEntry*> numbers;
  for (TargetEntry& entry : batch) {
    if (entry.fault) continue;
    const TargetReading reading = readTarget(entry.text, separator);
    if (reading.values) {
      entry.values = reading.values;
      numbers.push_back(&entry);
    } else {
      entry.answer.impossible = reading.fault;
    }
  }
  return numbers;
}

std::vector<ValueClasses::Window> windowsOf(const std::vector<TextInterval>& intervals) {
  std::vector<ValueClasses::Window> windows;
  windows.reserve(intervals.size());
  for (const TextInterval& values : intervals) windows.push_back({values.low, values.high});
  return windows;
}

// The nearest texts below and above the targets that nothing reaches,
// counted in one more descent (but those that the batch itself holds,
// whose counts are known). False when interrupted.
bool countNeighbours(const ValueClasses& classes, const std::vector<TargetEntry*>& targets,
                     const std::vector<ValueClasses::WindowAnswer>& answers, char separator) {
  std::map<std::string, std::uint64_t> known;
  for (std::size_t i = 0; i < targets.size(); ++i) known[targets[i]->text] = answers[i].count;
  std::vector<TextInterval> unknown;
  std::vector<NeighbourText*> counting;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (answers[i].count != 0) continue;
    NeighbourTexts& texts = targets[i]->answer.neighbours;
    for (auto [side, value] :
         {std::pair{&texts.below, answers[i].below}, std::pair{&texts.above, answers[i].above}}) {
      if (!value) continue;
      std::string text = formatNumber(*value, separator);
      *side = NeighbourText{text, valuesWrittenAs(text, separator), 0};
      if (const auto at = known.find(text); at != known.end()) {
        (*side)->count = at->second;
      } else {
        unknown.push_back((*side)->values);
        counting.push_back(&**side);
      }
    }
  }
  if (unknown.empty()) return true;
  const std::vector<ValueClasses::WindowAnswer> counts = classes.answer(windowsOf(unknown));
  if (classes.stopped()) return false;
  for (std::size_t i = 0; i < counting.size(); ++i) counting[i]->count = counts[i].count;
  return true;
}

// A batch of targets from the value classes, in one descent, then one
// more for the nearest texts of those nothing reaches. False when
// interrupted.
bool answerByClasses(const ValueClasses& classes, std::vector<TargetEntry>& batch, char separator) {
  const std::vector<TargetEntry*> targets = readTargets(batch, separator);
  std::vector<TextInterval> intervals;
  intervals.reserve(targets.size());
  for (const TargetEntry* target : targets) intervals.push_back(*target->values);
  const std::vector<ValueClasses::WindowAnswer> answers = classes.answer(windowsOf(intervals));
  if (classes.stopped()) return false;
  for (std::size_t i = 0; i < targets.size(); ++i) targets[i]->answer.matches = answers[i].count;
  return countNeighbours(classes, targets, answers, separator);
}

// A batch by the walk, a target at a time. False when interrupted or the
// output failed.
bool answerByWalks(const SolveOptions& options, std::vector<TargetEntry>& batch,
                   const SolveSpace& space, Output& output) {
  for (TargetEntry& entry : batch) {
    if (entry.fault) continue;
    const std::optional<TargetAnswer> answer = answerByWalk(options, entry.text, space, output);
    if (!answer) return false;
    entry.answer = *answer;
  }
  return true;
}

std::string summaryOf(const SolveOptions& options, const TargetEntry& entry,
                      const SolveSpace& space) {
  const TargetAnswer& answer = entry.answer;
  if (entry.fault) return options.quiet ? "-\n" : "";
  if (answer.impossible) {
    return options.quiet ? "0\n" : impossibleTargetReport(entry.text, *answer.impossible);
  }
  if (options.quiet) return std::to_string(answer.matches) + "\n";
  return targetReport(entry.text, answer.matches, space, options.rate, answer.neighbours);
}

// target, status, count, and the nearest texts with their counts.
constexpr const char* targetHeader =
    "target\tstatus\tcount\tbelow\tbelow_count\tabove\tabove_count\n";

std::string rowOf(const TargetEntry& entry) {
  if (entry.fault) return "\tskipped\t\t\t\t\t\n";
  const TargetAnswer& answer = entry.answer;
  std::string row = entry.text + '\t' + (answer.impossible ? "impossible" : "counted") + '\t' +
                    std::to_string(answer.matches);
  for (const auto* side : {&answer.neighbours.below, &answer.neighbours.above}) {
    row += *side ? '\t' + (*side)->text + '\t' + std::to_string((*side)->count) : "\t\t";
  }
  return row + '\n';
}

// The targets of the command line, then those of each file in turn,
// handed out in batches: up to `most` lines, and no more than are at hand
// once one is (so that lines from a terminal or a pausing pipe are
// answered as they come).
class TargetSource {
 public:
  explicit TargetSource(const SolveOptions& options)
      : arguments_(options.targets), files_(options.targetsFiles) {}

  // False at the end (or when a file could not be read: failed()).
  bool next(std::vector<TargetEntry>& batch, std::size_t most) {
    batch.clear();
    while (batch.size() < most) {
      if (nextArgument_ < arguments_.size()) {
        batch.push_back({arguments_[nextArgument_++], {}, {}, {}});
        continue;
      }
      if (!file_ && !openNextFile()) break;
      if (!batch.empty() && !file_->hasLineAtHand()) break;
      std::optional<TargetLine> line = file_->next();
      if (!line) {
        endFile();
        continue;
      }
      if (line->fault) {
        std::fprintf(stderr, "ninefold-solve: %s, line %llu: %s\n", path_.c_str(),
                     static_cast<unsigned long long>(line->number), line->fault->c_str());
        ++badLines_;
      }
      batch.push_back({std::move(line->text), std::move(line->fault), {}, {}});
    }
    return !batch.empty();
  }
  bool failed() const { return failed_; }
  // Whether any line was bad or any file empty: the exit status says so.
  bool faulty() const { return failed_ || empty_ || badLines_ > 0; }

 private:
  bool openNextFile() {
    if (nextFile_ == files_.size() || failed_) return false;
    path_ = files_[nextFile_++];
    file_ = std::make_unique<TargetsFile>(path_, &interrupted);
    if (file_->failure()) {
      unreadable();
      return false;
    }
    return true;
  }
  void endFile() {
    if (file_->failure()) {
      unreadable();
    } else if (file_->lineCount() == 0 && !interrupted) {
      empty_ = true;
      std::fprintf(stderr, "ninefold-solve: %s holds no line, so no target\n", path_.c_str());
    }
    file_.reset();
  }
  void unreadable() {
    failed_ = true;
    std::fprintf(stderr, "ninefold-solve: cannot read %s: %s\n", path_.c_str(),
                 file_->failure()->c_str());
  }

  std::vector<std::string> arguments_, files_;
  std::size_t nextArgument_ = 0, nextFile_ = 0;
  std::unique_ptr<TargetsFile> file_;
  std::string path_;
  bool failed_ = false, empty_ = false;
  std::uint64_t badLines_ = 0;
};

// The answers of a batch: a summary each with a blank line between two
// (`first`: none is written yet), with --quiet a count a line, or a row each.
std::string answersOf(const SolveOptions& options, const std::vector<TargetEntry>& batch,
                      const SolveSpace& space, bool& first) {
  std::string text;
  for (const TargetEntry& entry : batch) {
    if (tsv(options)) {
      text += rowOf(entry);
      continue;
    }
    const std::string summary = summaryOf(options, entry, space);
    if (summary.empty()) continue;
    if (!first && !options.quiet) text += "\n";
    first = false;
    text += summary;
  }
  return text;
}

// A batch by the value classes (built for the first, by its size) or by
// walks. False when interrupted or the output failed.
bool answerBatch(const SolveOptions& options, std::vector<TargetEntry>& batch,
                 const SolveSpace& space, std::unique_ptr<ValueClasses>& classes, Output& output) {
  if (!classesAnswer(options)) return answerByWalks(options, batch, space, output);
  if (!classes) classes = classesFor(options, questionOfTargets(batch.size()));
  return answerByClasses(*classes, batch, options.separator);
}

// Each target's answer in turn, as the targets come, in batches.
int solveTargets(const SolveOptions& options, const SolveSpace& space, Output& output) {
  // A batch is answered in one descent: the larger, the fewer descents a
  // target shares, up to what memory holds without notice.
  constexpr std::size_t batchTargets = 16384;
  TargetSource source(options);
  std::unique_ptr<ValueClasses> classes;
  std::vector<TargetEntry> batch;
  std::uint64_t answered = 0;
  bool first = true;
  if (tsv(options) && !output.write(targetHeader)) return outputFailure(output);
  while (source.next(batch, batchTargets)) {
    if (!answerBatch(options, batch, space, classes, output)) break;
    if (!output.write(answersOf(options, batch, space, first)) || !output.flush()) break;
    answered += batch.size();
    if (interrupted) break;
  }
  if (output.failed()) return outputFailure(output);
  if (interrupted) {
    return interruptedRun(output, "the first " + std::to_string(answered) +
                                      (answered == 1 ? " target" : " targets") +
                                      " answered, each answer written whole; the rest not");
  }
  return finish(output, "", false, source.faulty() ? exitMalformedLines : exitSuccess);
}

// One target with its matches listed (the summary then goes to standard
// error, and with --quiet nowhere).
int listTarget(const SolveOptions& options, const std::string& target, const SolveSpace& space,
               Output& output) {
  if (tsv(options) && !output.write("expression\n")) return outputFailure(output);
  const std::optional<TargetAnswer> answer = answerByWalk(options, target, space, output);
  if (output.failed()) return outputFailure(output);
  if (!answer) return interruptedRun(output, walkedDone(space));
  TargetEntry entry{target, {}, {}, *answer};
  return finish(output, options.quiet ? "" : summaryOf(options, entry, space), true);
}

// ---------------------------------------------------------------------------
// The values nearest to X

// Writes the expressions of the values, value by value, each in byte
// order. A walk writes the first of its values as it goes and keeps the
// lists of the next ones, as many as fit in listBudget, for its end; the
// values after those get a walk of their own. False when interrupted or
// the output failed.
bool listExpressionsOf(const std::vector<NearestValues::Value>& values, const SolveOptions& options,
                       const SolveSpace& space, Output& output) {
  // What is held back for a walk's end: a few hundred megabytes at most.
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
// either side of X, with their counts and first expressions, from which
// the nearest are chosen as the walk chooses them. Nothing when interrupted.
std::optional<std::vector<NearestValues::Value>> nearestByClasses(const SolveOptions& options,
                                                                  const Nearness& nearness) {
  const std::unique_ptr<ValueClasses> classes = classesFor(options, Question::nearest);
  const std::size_t count = options.nearestCount();
  const long double x = options.nearestX->extended();
  const ValueClasses::Sides found = classes->nearestSides(x, count + 1, count + 1);
  if (classes->stopped()) return std::nullopt;
  const std::vector<ValueClasses::Value>* sides[] = {&found.below, &found.above};
  NearestValues nearest(nearness, count);
  std::map<long double, const ValueClasses::Value*> byValue;
  for (const auto* side : sides) {
    for (const ValueClasses::Value& value : *side) {
      byValue[value.value] = &value;
      nearest.take(value.value, value.first.data());
    }
  }
  std::vector<NearestValues::Value> values = nearest.byDistance();
  for (NearestValues::Value& value : values) value.count = byValue.at(value.value)->count;
  return values;
}

int solveNearest(const SolveOptions& options, const SolveSpace& space, Output& output) {
  const Nearness nearness(*options.nearestX);
  const std::size_t count = options.nearestCount();
  std::vector<NearestValues::Value> values;
  if (classesAnswer(options)) {
    auto found = nearestByClasses(options, nearness);
    if (!found) return interruptedRun(output, "no value found yet");
    values = std::move(*found);
  } else {
    auto sinks =
        walkAll<NearestSink>(options, space, [&] { return NearestSink(nearness, count, control); });
    if (interrupted) return interruptedRun(output, walkedDone(space));
    NearestValues nearest(nearness, count);
    for (const NearestSink& sink : sinks) nearest.merge(sink.values());
    values = nearest.byDistance();
  }
  const std::string header = tsv(options) ? "value\tdifference\tcount\tfirst\n" : "";
  const std::string lines = header + nearestLines(values, nearness, options.separator);
  const std::string summary =
      options.quiet ? "" : nearestReport(*options.nearestText, values.size(), space);
  if (!options.list) {
    output.write(lines);
    return finish(output, summary, true);
  }
  if (!listExpressionsOf(values, options, space, output)) {
    if (output.failed()) return outputFailure(output);
    return interruptedRun(output, "the expressions of some of the values listed");
  }
  return finish(output, options.quiet ? "" : lines + summary, true);
}

// ---------------------------------------------------------------------------
// The whole numbers

int tallyWholeNumbers(const SolveOptions& options, const SolveSpace& space, Output& output) {
  WholeTally tally;
  if (classesAnswer(options)) {
    const std::unique_ptr<ValueClasses> classes = classesFor(options, Question::tally);
    tally = classes->wholeTally();
    if (classes->stopped()) return interruptedRun(output, "no whole number tallied yet");
  } else {
    auto sinks = walkAll<WholeSink>(options, space, [&] { return WholeSink(control); });
    if (interrupted) return interruptedRun(output, walkedDone(space));
    for (const WholeSink& sink : sinks) tally.merge(sink.tally());
  }
  output.write((tsv(options) ? "whole\tcount\n" : "") + wholeTallyLines(tally));
  return finish(output, options.quiet ? "" : wholeTallyReport(tally, space), true);
}

}  // namespace

int runTool(std::span<const CommandArgument> arguments) {
  ensureExtendedPrecision();
  const ParsedSolveOptions parsed = parseSolveOptions(arguments);
  Output output;
  if (parsed.help || parsed.version) {
    output.write(parsed.help ? solveUsage() : "ninefold-solve " + std::string(toolVersion) + "\n");
    return output.close() ? exitSuccess : outputFailure(output);
  }
  if (parsed.error) {
    std::fprintf(stderr, "ninefold-solve: %s\n(ninefold-solve --help tells more)\n",
                 parsed.error->c_str());
    return exitUsage;
  }
  const SolveOptions& options = parsed.options;
  const SolveSpace space{options.prefix, expressionsUnder(options.prefix)};
  hearInterrupts();
  if (options.nearestX) return solveNearest(options, space, output);
  if (options.integers) return tallyWholeNumbers(options, space, output);
  if (options.list) return listTarget(options, options.targets.front(), space, output);
  return solveTargets(options, space, output);
}

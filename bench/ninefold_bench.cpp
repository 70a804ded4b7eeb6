// Speed of the search's parts: the evaluator (against the same fold over the
// C runtime's conversions), the two number text conversions, one whole
// attempt with displays that only take the texts, and ninefold-solve's
// walk over the space and its value classes' questions beside it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "arithmetic/evaluator.h"
#include "arithmetic/number_text.h"
#include "arithmetic/written_number.h"
#include "search/search.h"
#include "solver/nearest_sinks.h"
#include "solver/nearest_values.h"
#include "solver/solve_sinks.h"
#include "solver/solve_tasks.h"
#include "solver/space_walk.h"
#include "solver/target_text.h"
#include "solver/value_classes.h"
#include "test_support/attempt_expressions.h"
#include "test_support/naive_evaluator.h"

namespace {

using namespace ninefold;

// A fixed set of expressions, drawn the way the attempts draw them.
const std::vector<std::string>& expressions() {
  static const std::vector<std::string> all = attemptExpressions(4096, 7);
  return all;
}

// The results of the sample, as values and as their texts.
struct Values {
  std::vector<long double> values;
  std::vector<std::string> texts;
};

const Values& values() {
  static const Values all = [] {
    Values collected;
    for (const std::string& expression : expressions()) {
      const std::string text = evaluateExpression(expression);
      collected.texts.push_back(text);
      collected.values.push_back(parseNumber(text));
    }
    return collected;
  }();
  return all;
}

void BM_EvaluateSlots(benchmark::State& state) {
  Evaluator evaluator;
  std::size_t i = 0;
  for (auto _ : state) {
    evaluator.loadExpression(expressions()[i++ % expressions().size()]);
    evaluator.evaluateSlots();
    benchmark::DoNotOptimize(evaluator.result().data());
  }
}
BENCHMARK(BM_EvaluateSlots);

// CPU seconds of evaluateSlots per expression over the sample, measured
// when asked, so that a walk's figure has its baseline from the same run.
double evaluateSlotsSeconds() {
  Evaluator evaluator;
  const auto start = std::clock();
  constexpr int rounds = 100;
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& expression : expressions()) {
      evaluator.loadExpression(expression);
      evaluator.evaluateSlots();
      benchmark::DoNotOptimize(evaluator.result().data());
    }
  }
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
         (rounds * static_cast<double>(expressions().size()));
}

// The walk of ninefold-solve over the subspaces under the first four
// digits of 32 of the sample's expressions (122,880 expressions each), as
// time per expression, and how many times cheaper that is than
// evaluateSlots in the same run ("times_cheaper").
template <class Sink>
void walkSample(benchmark::State& state, Sink& sink) {
  SpaceWalk<Sink> walk(sink);
  std::uint64_t visited = 0;
  const auto start = std::clock();
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) {
      const std::string prefix = expressions()[i].substr(0, 7);
      walk.walk(prefix);
      visited += expressionsUnder(prefix);
    }
  }
  const double perExpression =
      static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(visited);
  state.counters["per_expression"] = benchmark::Counter(
      static_cast<double>(visited), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["times_cheaper"] = evaluateSlotsSeconds() / perExpression;
}

void BM_SolveTarget(benchmark::State& state) {
  WalkControl control;
  TargetSink sink(valuesWrittenAs("100", '.'), '.', control);
  walkSample(state, sink);
  benchmark::DoNotOptimize(sink.matches());
}
BENCHMARK(BM_SolveTarget)->Unit(benchmark::kMillisecond);

// --nearest X with the ten nearest to pi, beside the target's cost.
void BM_SolveNearest(benchmark::State& state) {
  const Nearness nearness(*readWrittenNumber("3.14159265358979323846264338327950288", '.'));
  WalkControl control;
  NearestSink sink(nearness, 10, control);
  walkSample(state, sink);
  benchmark::DoNotOptimize(sink.values().byDistance().size());
}
BENCHMARK(BM_SolveNearest)->Unit(benchmark::kMillisecond);

void BM_SolveIntegers(benchmark::State& state) {
  WalkControl control;
  WholeSink sink(control);
  walkSample(state, sink);
  benchmark::DoNotOptimize(sink.tally().notWhole());
}
BENCHMARK(BM_SolveIntegers)->Unit(benchmark::kMillisecond);

// The value classes, on one thread, each question beside the walk that
// answers it at the rate measured in the same run ("times_quicker": how
// many times quicker the classes are, their build included): the tables
// for a few targets and for many, one count of "100", the nearest 1,000
// values either way of pi with their counts and first expressions, 1,000
// targets together (the results of 500 expressions of the sample and the
// texts just above them, most of which nothing reaches), and the tally of
// the whole numbers.
constexpr KeptSizes keptForFew{8, 6, 6}, keptForMany{8, 7, 7};  // as the tool keeps them

// CPU seconds of a walk per expression, over subspaces of the sample.
template <class Sink>
double walkSecondsPerExpression(Sink& sink) {
  SpaceWalk<Sink> walk(sink);
  std::uint64_t visited = 0;
  const auto start = std::clock();
  for (int i = 0; i < 32; ++i) {
    const std::string prefix = expressions()[i].substr(0, 7);
    walk.walk(prefix);
    visited += expressionsUnder(prefix);
  }
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(visited);
}

double walkOfTheSpace(double secondsPerExpression) {
  return secondsPerExpression * static_cast<double>(expressionsUnder(""));
}

// Runs `question` (the tables built inside it) and says how many times
// quicker it is than `walked` seconds.
template <class Question>
void againstTheWalk(benchmark::State& state, double walked, Question question) {
  const auto start = std::clock();
  std::uint64_t runs = 0;
  for (auto _ : state) {
    question();
    ++runs;
  }
  const double seconds =
      static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(runs);
  state.counters["times_quicker"] = walked / seconds;
}

void BM_ValueClassesBuild(benchmark::State& state) {
  const KeptSizes kept = state.range(0) ? keptForMany : keptForFew;
  for (auto _ : state) {
    const ValueClasses classes(0, 1, kept, false);
    benchmark::DoNotOptimize(&classes);
  }
}
BENCHMARK(BM_ValueClassesBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ValueClassesCount(benchmark::State& state) {
  WalkControl control;
  TargetSink sink(valuesWrittenAs("100", '.'), '.', control);
  const double walked = walkOfTheSpace(walkSecondsPerExpression(sink));
  const TextInterval values = valuesWrittenAs("100", '.');
  againstTheWalk(state, walked, [&] {
    const ValueClasses classes(0, 1, keptForFew, false);
    benchmark::DoNotOptimize(classes.count(values.low, values.high));
  });
}
BENCHMARK(BM_ValueClassesCount)->Unit(benchmark::kMillisecond);

void BM_ValueClassesThousandValues(benchmark::State& state) {
  const WrittenNumber pi = *readWrittenNumber("3.14159265358979323846", '.');
  const Nearness nearness(pi);
  WalkControl control;
  NearestSink sink(nearness, 1000, control);
  const double walked = walkOfTheSpace(walkSecondsPerExpression(sink));
  againstTheWalk(state, walked, [&] {
    const ValueClasses classes(0, 1, keptForFew, true);
    benchmark::DoNotOptimize(classes.nearestSides(pi.extended(), 1001, 1001).below.size());
  });
}
BENCHMARK(BM_ValueClassesThousandValues)->Unit(benchmark::kMillisecond);

void BM_ValueClassesThousandTargets(benchmark::State& state) {
  std::vector<ValueClasses::Window> windows;
  for (std::size_t i = 0; i < 500; ++i) {
    const long double value = values().values[i];
    for (const long double target : {value, std::nextafter(value, HUGE_VALL) * (1 + 1e-14L)}) {
      const TextInterval written = valuesWrittenAs(formatNumber(target, '.'), '.');
      windows.push_back({written.low, written.high});
    }
  }
  // The walk answers one target a walk.
  WalkControl control;
  TargetSink sink(valuesWrittenAs("100", '.'), '.', control);
  const double walked = walkOfTheSpace(walkSecondsPerExpression(sink)) * 1000;
  againstTheWalk(state, walked, [&] {
    const ValueClasses classes(0, 1, keptForMany, false);
    benchmark::DoNotOptimize(classes.answer(windows).size());
  });
}
BENCHMARK(BM_ValueClassesThousandTargets)->Unit(benchmark::kMillisecond);

void BM_ValueClassesTally(benchmark::State& state) {
  WalkControl control;
  WholeSink sink(control);
  const double walked = walkOfTheSpace(walkSecondsPerExpression(sink));
  againstTheWalk(state, walked, [&] {
    ValueClasses classes(0, 1, keptForFew, false);
    benchmark::DoNotOptimize(classes.wholeTally().notWhole());
  });
}
BENCHMARK(BM_ValueClassesTally)->Unit(benchmark::kMillisecond);

void BM_NaiveEvaluate(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string result = naiveEvaluate(expressions()[i++ % expressions().size()]);
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_NaiveEvaluate);

void BM_FormatNumber(benchmark::State& state) {
  char text[maxNumberTextLength];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        formatNumber(values().values[i++ % values().values.size()], '.', text));
  }
}
BENCHMARK(BM_FormatNumber);

void BM_ParseNumber(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseNumber(values().texts[i++ % values().texts.size()]));
  }
}
BENCHMARK(BM_ParseNumber);

void BM_RunAttempt(benchmark::State& state) {
  ExpressionDisplays displays("100");
  FixedTimeOfDay time;
  CounterSeededRandom random([n = 1u]() mutable { return n++; });
  Search search(displays, time, random);
  for (auto _ : state) search.runAttempt();
}
BENCHMARK(BM_RunAttempt);

}  // namespace

BENCHMARK_MAIN();

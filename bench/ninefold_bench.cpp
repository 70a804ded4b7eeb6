// Speed of the search's parts: the evaluator (against the same fold over the
// C runtime's conversions), the two number text conversions, one whole
// attempt with displays that only take the texts, and ninefold-solve's
// walk over the space and its value classes.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "arithmetic/evaluator.h"
#include "arithmetic/number_text.h"
#include "arithmetic/written_number.h"
#include "search/search.h"
#include "solver/nearest_sinks.h"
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

// The value classes: their build (one thread), and one count over the
// whole space for "100" from them, with how many times quicker that is
// than the walk over the whole space at BM_SolveTarget's rate, measured
// in the same run ("times_quicker").
void BM_ValueClassesBuild(benchmark::State& state) {
  for (auto _ : state) {
    const ValueClasses classes(0, 1);
    benchmark::DoNotOptimize(&classes);
  }
}
BENCHMARK(BM_ValueClassesBuild)->Unit(benchmark::kMillisecond);

// CPU seconds of the walk for "100" per expression, over the sample.
double walkSecondsPerExpression() {
  WalkControl control;
  TargetSink sink(valuesWrittenAs("100", '.'), '.', control);
  SpaceWalk<TargetSink> walk(sink);
  std::uint64_t visited = 0;
  const auto start = std::clock();
  for (int i = 0; i < 32; ++i) {
    const std::string prefix = expressions()[i].substr(0, 7);
    walk.walk(prefix);
    visited += expressionsUnder(prefix);
  }
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(visited);
}

void BM_ValueClassesCount(benchmark::State& state) {
  const ValueClasses classes(0, 1);
  const TextInterval values = valuesWrittenAs("100", '.');
  const auto start = std::clock();
  std::uint64_t counts = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(classes.count(values.low, values.high));
    ++counts;
  }
  const double perCount =
      static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(counts);
  state.counters["times_quicker"] =
      walkSecondsPerExpression() * static_cast<double>(expressionsUnder("")) / perCount;
}
BENCHMARK(BM_ValueClassesCount)->Unit(benchmark::kMillisecond);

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

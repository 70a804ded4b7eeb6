#include "solver/solve_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "solver/solve_tasks.h"
#include "solver/target_text.h"

namespace ninefold {
namespace {

// 2,949,120 expressions in 96 tasks; "1" is the text of 7,342 of them,
// spread over 79 of the tasks.
constexpr std::string_view prefix = "5-3+7";
constexpr std::string_view target = "1";

// What one walk of a task alone lists.
std::string listOfTask(const std::string& task) {
  WalkControl control;
  TargetSink sink(valuesWrittenAs(target, '.'), '.', control);
  std::string list;
  sink.listInto(&list);
  SpaceWalk<TargetSink> walk(sink);
  walk.walk(task);
  return list;
}

// A target sink that notes every list it is given to fill.
class WatchedSink : public TargetSink {
 public:
  using TargetSink::TargetSink;
  void listInto(std::string* list) {
    if (list) ++listsGiven;
    TargetSink::listInto(list);
  }
  int listsGiven = 0;
};

struct RunSeen {
  std::vector<std::string> lists;  // as handed on, one per call
  std::uint64_t matches = 0;
  std::uint64_t visited = 0;
  int listsGiven = 0;
};

RunSeen runUnderPrefix(unsigned threads, bool listing, int stopAfterLists = -1,
                       std::string_view under = prefix) {
  const TextInterval values = valuesWrittenAs(target, '.');
  WalkControl control;
  RunSeen run;
  TaskRunner<> runner;
  runner.threads = threads;
  if (listing) {
    runner.onList = [&](const std::string& list) {
      run.lists.push_back(list);
      if (static_cast<int>(run.lists.size()) == stopAfterLists) control.stop = true;
    };
  }
  const auto sinks = runTasks<WatchedSink>(tasksUnder(under), runner, control,
                                           [&] { return WatchedSink(values, '.', control); });
  EXPECT_EQ(sinks.size(), threads);
  for (const WatchedSink& sink : sinks) {
    run.matches += sink.matches();
    run.listsGiven += sink.listsGiven;
  }
  run.visited = control.visited;
  return run;
}

TEST(RunTasks, HandsOnEachTasksListInTaskOrderWhateverTheThreads) {
  const std::vector<std::string> tasks = tasksUnder(prefix);
  std::vector<std::string> expected;
  expected.reserve(tasks.size());
  for (const std::string& task : tasks) expected.push_back(listOfTask(task));
  for (unsigned threads : {1u, 2u}) {
    const RunSeen run = runUnderPrefix(threads, true);
    EXPECT_EQ(run.lists, expected) << threads << " thread(s)";
    // And what they hand on, one after the other, is in byte order.
    std::string all;
    for (const std::string& list : run.lists) all += list;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < all.size(); at += expressionLength + 1) {
      lines.push_back(all.substr(at, expressionLength));
    }
    EXPECT_EQ(lines.size(), run.matches);
    EXPECT_TRUE(std::adjacent_find(lines.begin(), lines.end(), std::greater_equal<>()) ==
                lines.end())
        << "the lists are not in byte order";
    EXPECT_EQ(run.visited, expressionsUnder(prefix)) << threads << " thread(s)";
    EXPECT_EQ(run.matches, 7342u) << threads << " thread(s)";
  }
}

TEST(RunTasks, ListsNothingWhenNotAsked) {
  const RunSeen run = runUnderPrefix(2, false);
  EXPECT_TRUE(run.lists.empty());
  EXPECT_EQ(run.listsGiven, 0) << "no sink is given a list to fill";
  EXPECT_EQ(run.matches, 7342u) << "the count does not depend on the lists";
}

// A stop after the third list, under a prefix whose 128 tasks take about
// a second: the run ends long before its end, and no list comes after.
TEST(RunTasks, AStopEndsTheRunEarlyAndHandsOnNoMoreLists) {
  for (unsigned threads : {1u, 2u}) {
    const RunSeen run = runUnderPrefix(threads, true, 3, "5");
    EXPECT_EQ(run.lists.size(), 3u) << threads << " thread(s)";
    EXPECT_LT(run.visited, expressionsUnder("5") / 4) << threads << " thread(s)";
  }
}

TEST(RunTasks, RefusesToListWithSinksThatCannot) {
  WalkControl control;
  TaskRunner<> runner;
  runner.onList = [](const std::string&) {};
  EXPECT_THROW(
      runTasks<WholeSink>(tasksUnder(prefix), runner, control, [&] { return WholeSink(control); }),
      std::logic_error);
}

}  // namespace
}  // namespace ninefold

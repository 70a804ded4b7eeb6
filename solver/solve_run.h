#pragma once
// Runs the walks of ninefold-solve's tasks on worker threads. Workers take
// the tasks in order from a shared counter, each with a sink of its own;
// what a task lists is handed on in task order, so the output does not
// depend on the number of threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "arithmetic/x87_precision.h"
#include "solver/solve_sinks.h"
#include "solver/space_walk.h"

namespace ninefold {

// A sink that can list what it matches into a List of its own (one
// expression a line: a text, or a text for each of some values).
template <class Sink>
concept ListingSink = requires(Sink sink, typename Sink::List* list) {
  sink.listInto(list);
};

// What the sinks list into: their List, or a text where they list nothing.
template <class Sink>
struct ListOf {
  using type = std::string;
};
template <ListingSink Sink>
struct ListOf<Sink> {
  using type = typename Sink::List;
};

// How a run goes: on how many threads, and what the calling thread does
// meanwhile. onList, when set, gets each task's list, in task order (the
// sinks must then be ListingSinks of that List); when it is not set,
// nothing is listed. onTick is called about four times a second.
template <class List = std::string>
struct TaskRunner {
  unsigned threads = 1;
  std::function<void(const List& list)> onList;
  std::function<void()> onTick = [] {};
};

// Walks the tasks on the runner's threads, each with a sink of its own from
// makeSink, and returns the sinks. Stops early when control.stop is set;
// no list is handed on after that.
template <class Sink, class MakeSink, class List>
std::vector<Sink> runTasks(const std::vector<std::string>& tasks, const TaskRunner<List>& runner,
                           WalkControl& control, MakeSink makeSink) {
  const bool listing = static_cast<bool>(runner.onList);
  if constexpr (ListingSink<Sink>) {
    static_assert(std::is_same_v<typename Sink::List, List>, "the runner takes the sinks' lists");
  } else {
    if (listing) throw std::logic_error("these sinks list nothing");
  }
  std::vector<Sink> sinks;
  sinks.reserve(runner.threads);
  for (unsigned i = 0; i < runner.threads; ++i) sinks.push_back(makeSink());

  std::vector<List> taskLists(listing ? tasks.size() : 0);
  std::vector<char> done(tasks.size(), 0);
  std::atomic<std::size_t> nextTask{0};
  std::mutex mutex;
  std::condition_variable changed;
  unsigned running = runner.threads;

  auto work = [&](Sink& sink) {
    ensureExtendedPrecision();  // threads may start with less
    SpaceWalk<Sink> walk(sink);
    for (std::size_t task; (task = nextTask++) < tasks.size();) {
      if constexpr (ListingSink<Sink>) sink.listInto(listing ? &taskLists[task] : nullptr);
      const bool finished = walk.walk(tasks[task]);
      sink.flush();
      if (!finished) break;
      const std::lock_guard lock(mutex);
      done[task] = 1;
      changed.notify_one();
    }
    const std::lock_guard lock(mutex);
    --running;
    changed.notify_one();
  };
  std::vector<std::thread> workers;
  workers.reserve(sinks.size());
  for (Sink& sink : sinks) workers.emplace_back(work, std::ref(sink));

  std::size_t handedOn = 0;
  std::unique_lock lock(mutex);
  while (running > 0 || handedOn < tasks.size()) {
    while (handedOn < tasks.size() && done[handedOn]) {
      lock.unlock();
      if (listing) {
        if (!control.stop) runner.onList(taskLists[handedOn]);
        List().swap(taskLists[handedOn]);
      }
      lock.lock();
      ++handedOn;
    }
    if (running == 0) break;
    lock.unlock();
    runner.onTick();
    lock.lock();
    changed.wait_for(lock, std::chrono::milliseconds(250));
  }
  lock.unlock();
  for (std::thread& worker : workers) worker.join();
  return sinks;
}

}  // namespace ninefold

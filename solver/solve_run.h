#pragma once
// Runs the walks of ninefold-solve's tasks on worker threads. Workers take
// the tasks in order from a shared counter, each with a sink of its own;
// what a task lists is handed on in task order, so the output does not
// depend on the number of threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "solver/solve_sinks.h"
#include "solver/space_walk.h"
#include "arithmetic/x87_precision.h"

namespace ninefold {

// Sink: a walk sink with flush(); with listInto(std::string*) when it lists.
// onList(const std::string&) gets each task's list in task order, on the
// calling thread; onTick() is called about four times a second meanwhile.
// Returns the workers' sinks. Stops early when control.stop is set.
template <class Sink, class MakeSink, class OnList, class OnTick>
std::vector<Sink> runTasks(const std::vector<std::string>& tasks, unsigned threads,
                           WalkControl& control, MakeSink makeSink, OnList onList, OnTick onTick) {
  constexpr bool lists = requires(Sink sink, std::string * list) { sink.listInto(list); };
  std::vector<Sink> sinks;
  sinks.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) sinks.push_back(makeSink());

  std::vector<std::string> taskLists(lists ? tasks.size() : 0);
  std::vector<char> done(tasks.size(), 0);
  std::atomic<std::size_t> nextTask{0};
  std::mutex mutex;
  std::condition_variable changed;
  unsigned running = threads;

  auto work = [&](Sink& sink) {
    ensureExtendedPrecision();  // threads may start with less
    SpaceWalk<Sink> walk(sink);
    for (std::size_t task; (task = nextTask++) < tasks.size();) {
      if constexpr (lists) sink.listInto(&taskLists[task]);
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
  for (Sink& sink : sinks) workers.emplace_back(work, std::ref(sink));

  std::size_t written = 0;
  std::unique_lock lock(mutex);
  while (running > 0 || written < tasks.size()) {
    while (written < tasks.size() && done[written]) {
      lock.unlock();
      if constexpr (lists) {
        if (!control.stop) onList(taskLists[written]);
        std::string().swap(taskLists[written]);
      }
      lock.lock();
      ++written;
    }
    if (running == 0) break;
    lock.unlock();
    onTick();
    lock.lock();
    changed.wait_for(lock, std::chrono::milliseconds(250));
  }
  lock.unlock();
  for (std::thread& worker : workers) worker.join();
  return sinks;
}

}  // namespace ninefold

/*
 * Holds the one bench in a file-wide pointer that SetUp fills and TearDown empties, so
 * sharedBench() gives null outside that span and after a failed setup.
 */
#include "e2e/bench_environment.h"

#include <exception>

namespace ninefold::e2e {
namespace {

std::unique_ptr<TestBench> bench;
std::string problem = "the bench has not been set up";

}  // namespace

void BenchEnvironment::SetUp() {
  try {
    bench = std::make_unique<TestBench>(winePrefix_);
  } catch (const std::exception& error) {
    problem = error.what();
    FAIL() << "cannot set up the end-to-end tests: " << problem;
  }
}

void BenchEnvironment::TearDown() { bench.reset(); }

TestBench* sharedBench() { return bench.get(); }
const std::string& benchProblem() { return problem; }

}  // namespace ninefold::e2e

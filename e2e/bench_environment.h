#pragma once
// The test program's one TestBench, set up before the first test and taken
// down after the last.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "e2e/test_bench.h"

namespace ninefold::e2e {

class BenchEnvironment : public ::testing::Environment {
 public:
  explicit BenchEnvironment(std::filesystem::path winePrefix)
      : winePrefix_(std::move(winePrefix)) {}
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path winePrefix_;
};

TestBench* sharedBench();           // nullptr when the bench could not be set up
const std::string& benchProblem();  // why not

}  // namespace ninefold::e2e

#pragma once
// The test program's one Rig, set up before the first test and taken
// down after the last.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "e2e/rig/rig.h"

namespace ninefold::e2e {

class RigEnvironment : public ::testing::Environment {
 public:
  explicit RigEnvironment(std::filesystem::path winePrefix) : winePrefix_(std::move(winePrefix)) {}
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path winePrefix_;
};

Rig* sharedRig();                 // nullptr when the rig could not be set up
const std::string& rigProblem();  // why not

}  // namespace ninefold::e2e

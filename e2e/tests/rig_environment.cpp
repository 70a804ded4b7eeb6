/*
 * Holds the one Rig in a file-local pointer that SetUp fills and TearDown empties; sharedRig lends
 * it without giving up ownership.
 */
#include "e2e/tests/rig_environment.h"

#include <exception>

namespace ninefold::e2e {
namespace {

std::unique_ptr<Rig> rig;
std::string problem = "the rig has not been set up";

}  // namespace

void RigEnvironment::SetUp() {
  try {
    rig = std::make_unique<Rig>(winePrefix_);
  } catch (const std::exception& error) {
    // rig stays null, which NinefoldTest::SetUp checks.
    problem = error.what();
    FAIL() << "cannot set up the end-to-end tests: " << problem;
  }
}

void RigEnvironment::TearDown() { rig.reset(); }

Rig* sharedRig() { return rig.get(); }
const std::string& rigProblem() { return problem; }

}  // namespace ninefold::e2e

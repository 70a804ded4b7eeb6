// The end-to-end tests' entry point: one Xvfb and one Wine server for the
// whole run, one fresh Ninefold for each test.

#include <gtest/gtest.h>

#include "e2e/rig/e2e_config.h"
#include "e2e/tests/rig_environment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  using namespace ninefold::e2e;
  ::testing::AddGlobalTestEnvironment(new RigEnvironment(config::winePrefix()));
  return RUN_ALL_TESTS();
}

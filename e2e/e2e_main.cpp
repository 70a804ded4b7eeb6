// The end-to-end tests' entry point: one Xvfb and one Wine server for the
// whole run, one fresh Ninefold for each test.

#include <gtest/gtest.h>

#include "e2e/rig_environment.h"
#include "e2e/e2e_config.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  using namespace ninefold::e2e;
  ::testing::AddGlobalTestEnvironment(
      new RigEnvironment(config::workFolder() / ("wineprefix-" + config::wineArch())));
  return RUN_ALL_TESTS();
}

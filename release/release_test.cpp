// The Windows release zip as a user gets it: which files it holds, and that
// each program is a 32-bit Windows program that needs nothing but the DLLs
// every Windows has.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "release/pe_file.h"

namespace fs = std::filesystem;

namespace ninefold::release {
namespace {

const std::string releaseName = "Ninefold-" NINEFOLD_VERSION "-win32";

class ReleaseZip : public testing::Test {
 protected:
  // Unpacked once for all the tests, with the tool the build already needs.
  static void SetUpTestSuite() {
    unpacked_ = fs::path(NINEFOLD_RELEASE_WORK) / "release-unpacked";
    fs::remove_all(unpacked_);
    fs::create_directories(unpacked_);
    const fs::path zip = fs::path(NINEFOLD_RELEASE_TREE) / (releaseName + ".zip");
    ASSERT_TRUE(fs::exists(zip)) << zip << " is missing: make it with scripts/release.sh";
    const std::string command = "cd '" + unpacked_.string() +
                                "' && '" CMAKE_COMMAND_PATH "' -E tar xf '" + zip.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  static fs::path folder() { return unpacked_ / releaseName; }

  static inline fs::path unpacked_;
};

TEST_F(ReleaseZip, HoldsTheProgramsAndTheirTextInOneFolder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(unpacked_)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), unpacked_).string());
  }
  const std::set<std::string> expected{
      releaseName + "/Ninefold.exe", releaseName + "/ninefold-eval.exe",
      releaseName + "/ninefold-solve.exe", releaseName + "/README.txt"};
  EXPECT_EQ(files, expected);
}

TEST_F(ReleaseZip, ProgramsAre32BitAndImportOnlySystemDlls) {
  for (const char* program : {"Ninefold.exe", "ninefold-eval.exe", "ninefold-solve.exe"}) {
    SCOPED_TRACE(program);
    const PeFile pe = readPeFile(folder() / program);
    EXPECT_EQ(pe.machine, peMachineI386);
    EXPECT_EQ(pe.optionalHeaderMagic, peMagicPe32);
    // Every program imports kernel32: an empty list would mean a misread table.
    EXPECT_TRUE(std::any_of(pe.importedDlls.begin(), pe.importedDlls.end(),
                            [](const std::string& dll) { return dll == "KERNEL32.dll"; }));
    for (const std::string& dll : pe.importedDlls) {
      EXPECT_TRUE(isSystemDll(dll)) << program << " needs " << dll;
    }
  }
}

// Each program's manifest: it runs as the user who starts it (which keeps
// Windows from redirecting its writes into the VirtualStore), knows Windows
// Vista to 11, and declares neither DPI awareness nor a version of the
// common controls.
TEST_F(ReleaseZip, ProgramsDeclareTheirManifest) {
  const char* const supportedOs[] = {
      "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
  };
  for (const char* program : {"Ninefold.exe", "ninefold-eval.exe", "ninefold-solve.exe"}) {
    SCOPED_TRACE(program);
    const std::optional<std::string> manifest = readPeFile(folder() / program).manifest;
    ASSERT_TRUE(manifest) << "no manifest resource (type 24, id 1)";
    EXPECT_NE(manifest->find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos);
    for (const char* os : supportedOs) {
      EXPECT_NE(manifest->find("<supportedOS Id=\"" + std::string(os) + "\"/>"), std::string::npos)
          << os;
    }
    EXPECT_EQ(manifest->find("dpiAware"), std::string::npos);
    EXPECT_EQ(manifest->find("dpiAwareness"), std::string::npos);
    EXPECT_EQ(manifest->find("Microsoft.Windows.Common-Controls"), std::string::npos);
  }
}

TEST_F(ReleaseZip, ProgramVersionIsTheReleaseVersion) {
  const PeFile pe = readPeFile(folder() / "Ninefold.exe");
  ASSERT_TRUE(pe.fileVersion);
  std::ostringstream version;
  version << (*pe.fileVersion)[0] << '.' << (*pe.fileVersion)[1] << '.' << (*pe.fileVersion)[2];
  EXPECT_EQ(version.str(), NINEFOLD_VERSION);
  EXPECT_EQ((*pe.fileVersion)[3], 0);

  std::ifstream readme(folder() / "README.txt", std::ios::binary);
  std::string firstLine;
  std::getline(readme, firstLine);
  EXPECT_EQ(firstLine, "Ninefold " NINEFOLD_VERSION " for Windows\r");
}

}  // namespace
}  // namespace ninefold::release

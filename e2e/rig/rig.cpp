/*
 * Builds the shared test environment in order of dependency and takes it down in reverse. The X
 * server comes first because Wine and the X connection need its display name; the input object
 * then uses that connection. A window manager is optional and is started on request after
 * construction.
 */
#include "e2e/rig/rig.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "e2e/rig/e2e_config.h"

namespace ninefold::e2e {
namespace {

std::filesystem::path makeScratchFolder() {
  // mkdtemp writes the name it chose over the X's in place, so the string is the real path
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return pattern;
}

void requireProgram() {
  const std::filesystem::path exe = config::ninefoldExe();
  if (!std::filesystem::is_regular_file(exe)) {
    throw std::runtime_error(exe.string() + " is missing: build it first (cmake --build " +
                             exe.parent_path().string() + " --target Ninefold)");
  }
  if (!std::filesystem::exists(config::wineLoader())) {
    throw std::runtime_error("the Wine loader " + config::wineLoader().string() + " is missing");
  }
}

}  // namespace

Rig::Rig(const std::filesystem::path& winePrefix, const std::filesystem::path& scratchFolder)
    : winePrefix_(winePrefix) {
  // Checked before any folder or server is made, so a missing build leaves nothing behind.
  requireProgram();
  // The servers' logs stay with the scratch folder when something fails.
  if (scratchFolder.empty()) {
    scratch_ = makeScratchFolder();
  } else {
    scratch_ = scratchFolder;
    std::filesystem::create_directories(scratch_);
    keepScratch_ = true;
  }
  xvfb_ = std::make_unique<XvfbServer>(scratch_ / "xvfb.log");
  wine_ = std::make_unique<WineServer>(winePrefix, xvfb_->displayName(), scratch_);
  display_ = XDisplay::open(xvfb_->displayName());
  if (!display_) throw std::runtime_error("cannot connect to " + xvfb_->displayName());
  input_ = std::make_unique<UserInput>(display_->get());
}

void Rig::startWindowManager(WindowManagerKind kind) {
  // The new manager is built before the assignment destroys an earlier one: call stopWindowManager
  // first when changing managers.
  windowManager_ = std::make_unique<WindowManager>(display(), displayName(), kind, scratch_);
}

void Rig::startWindowManager(const std::string& name, const std::vector<std::string>& commandLine) {
  windowManager_ =
      std::make_unique<WindowManager>(display(), displayName(), name, commandLine, scratch_);
}

Rig::~Rig() {
  // The input goes before its connection, and Wine before its X server; the folder goes last
  // because the servers' logs are in it.
  windowManager_.reset();
  input_.reset();
  display_.reset();
  wine_.reset();
  xvfb_.reset();
  if (!keepScratch_) {
    std::error_code ignored;
    // With an error_code, a failed removal does not throw out of the destructor, which would
    // terminate the tests.
    std::filesystem::remove_all(scratch_, ignored);
  }
}

}  // namespace ninefold::e2e

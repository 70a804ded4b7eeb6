/*
 * Runs one Ninefold process at a time on the shared rig and judges it by its pictures, files and
 * clipboard text. SetUp borrows the rig and calls startProgram, which replaces the run and then
 * builds the window helper that clicks and screenshots go through; TearDown saves diagnostics
 * while the program is still up, then ends it. A failed ASSERT or FAIL returns only from the
 * method it stands in, so callers have to check for a fatal failure before they use the window.
 */
#include "e2e/tests/ninefold_test.h"

#include <X11/keysym.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "e2e/rig/e2e_config.h"
#include "e2e/rig/png_file.h"
#include "e2e/rig/screenshot.h"
#include "e2e/rig/windows_probes.h"
#include "e2e/tests/rig_environment.h"

namespace ninefold::e2e {
namespace {

// Computed once, during static initialisation, so a later change in config::patience() would not
// reach these limits.
const milliseconds windowTimeout = patient(std::chrono::seconds(30));
const milliseconds settleTimeout = patient(std::chrono::seconds(15));
const milliseconds exitTimeout = patient(std::chrono::seconds(15));
const milliseconds reactionTimeout = patient(std::chrono::seconds(5));

}  // namespace

void NinefoldTest::SetUp() {
  rig_ = sharedRig();
  ASSERT_NE(rig_, nullptr) << rigProblem();
  startProgram();
}

void NinefoldTest::startProgram() {
  // Both were built from the previous run's process and working folder, so they must not outlive
  // it.
  window_.reset();
  clipboard_.reset();
  // The new run is constructed before the assignment destroys the old one.
  run_ = std::make_unique<NinefoldRun>(*rig_);
  input().moveTo(layout::pointerParking);  // no hint may show at the start
  const Clock::time_point started = Clock::now();
  run_->start(runSettings());
  const std::optional<TopLevelWindow> window = run_->waitForMainWindow(windowTimeout);
  if (!window) {
    // What tells a failed start apart: how long the process lived and how
    // it ended.
    const double lived = std::chrono::duration<double>(Clock::now() - started).count();
    // A zero wait only polls: an empty result means the process has not ended yet.
    const std::optional<int> exitCode = run_->waitForExit(milliseconds(0));
    FAIL() << "Ninefold showed no window; the process "
           << (exitCode ? "ended with exit code " + std::to_string(*exitCode) : "still runs")
           << " after " << lived << " s; Wine's output: " << run_->wineLog();
  }
  window_ = std::make_unique<NinefoldWindow>(*rig_, run_->pid(), window->id);
  // window_ is already set here, so a fixture that skips settling can use the helpers at once, but
  // its first pictures may still change.
  if (!settlesBeforeTheTest()) return;
  ASSERT_TRUE(window_->waitUntilSteady(settleTimeout)) << "the window's picture did not settle";
}

// run_ is null when SetUp found no rig, hence the checks.
void NinefoldTest::TearDown() {
  if (HasFailure() && run_) saveDiagnostics();
  if (run_ && run_->running()) run_->end();
}

void NinefoldTest::endProgram() {
  if (run_->running()) run_->end();
  // From here until the next startProgram, mainWindow() and the picture helpers would dereference
  // null; run_ stays, so its files can still be read.
  window_.reset();
}

void NinefoldTest::saveDiagnostics() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = config::workFolder() / "diagnostics";
  // A parametrised test's names hold "/" ("CodePages/CodePageTest", ".../cp1252"):
  // one file in the one folder all the same.
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::replace(name.begin(), name.end(), '/', '-');
  const std::filesystem::path picture = folder / (name + ".png");
  try {
    std::filesystem::create_directories(folder);
    // All of the window where it is shown, however large a window manager made it.
    const std::optional<TopLevelWindow> shown =
        window_ ? findWindow(display(), mainWindow()) : std::nullopt;
    writePng(captureScreen(display(), shown ? shown->area : layout::screenArea), picture);
    std::cerr << "screenshot of the failure: " << picture << '\n';
  } catch (const std::exception& error) {
    // Caught so that a failed screenshot still lets the folder be kept and the log printed.
    std::cerr << "no screenshot of the failure: " << error.what() << '\n';
  }
  rig_->keepScratch();
  std::cerr << "the run's folder: " << run_->exeFolder() << "\nWine's output: " << run_->wineLog()
            << '\n';
}

std::optional<std::vector<std::string>> NinefoldTest::windowOfClass(const std::string& className) {
  return WindowsProbes(wineEnvironment(), run().workingFolder()).windowOfClass(className);
}

Clipboard& NinefoldTest::clipboard() {
  // Made on first use, then kept until startProgram drops it.
  if (!clipboard_) clipboard_.emplace(wineEnvironment(), run().workingFolder());
  return *clipboard_;
}

void NinefoldTest::pasteIntoFocusedEditor(std::string_view text) {
  clipboard().putForWine(text);
  input().tapKeyWith(XK_Control_L, XK_v);
}

std::optional<std::string> NinefoldTest::copyOfFocusedEditor() {
  // Wine offering the mark first: it cannot take it later, over the copy.
  constexpr std::string_view mark = "nothing copied yet";
  clipboard().putForWine(mark);
  // Ctrl+Home puts the caret at the start, so that Ctrl+Shift+End selects the whole text.
  input().tapKeyWith(XK_Control_L, XK_Home);
  input().tapKeyWith({XK_Control_L, XK_Shift_L}, XK_End);
  input().tapKeyWith(XK_Control_L, XK_c);
  std::optional<std::string> copied;
  // No text and the mark both count as not copied yet, so an editor holding exactly the mark's
  // text yields nothing after the timeout.
  const bool changed = waitUntil(
      [&] {
        copied = clipboard().text();
        return copied && *copied != mark;
      },
      reactionTimeout);
  return changed ? copied : std::nullopt;
}

void NinefoldTest::enterTarget(std::string_view text) {
  ASSERT_TRUE(window_->enterTarget(text))
      << "the target editor did not open on a click on the target, or did not close on Enter";
}

void NinefoldTest::startSearch() {
  ASSERT_TRUE(window_->startSearch()) << "the attempts count did not move after a click on Start";
}

void NinefoldTest::clearResultsFile(MouseButton button) {
  const Rect area = around(layout::clearButton, 2);
  // Taken before the click, as the picture to wait for afterwards.
  const Image atRest = shot(area);
  clickOn(layout::clearButton, button);
  ASSERT_TRUE(waitUntil([&] { return isEmptyFile(run().resultsFile()); }, reactionTimeout))
      << "Clear did not leave an empty results file beside the exe";
  // Later looks at the window must not catch the button still pressed.
  ASSERT_TRUE(waitUntil([&] { return shot(area) == atRest; }, reactionTimeout))
      << "Clear's picture did not return to rest";
}

std::optional<int> NinefoldTest::exitByButton(MouseButton button) {
  clickOn(layout::exitButton, button);
  // Empty if the program still runs after exitTimeout.
  return run().waitForExit(exitTimeout);
}

ResultsText NinefoldTest::resultsWrittenByExit() {
  EXPECT_FALSE(std::filesystem::exists(run().workingFolder() / "combinations.txt"))
      << "a results file appeared in the working folder";
  std::optional<ResultsText> text = readResultsText(run().resultsFile());
  if (!text) {
    // FAIL cannot be used in a function that returns a value, so the caller goes on with an empty
    // ResultsText.
    ADD_FAILURE() << "there is no results file beside the exe: " << run().resultsFile();
    return {};
  }
  return *text;
}

}  // namespace ninefold::e2e

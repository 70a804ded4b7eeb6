/*
 * Drives one copy of the program by sending real mouse and key input through the rig and checking
 * what comes of it. The constructor starts the process and leaves run_ and window_ ready for the
 * other methods; a failed check in require throws std::runtime_error and so ends the measurement.
 * startSearch and exit return clock readings, which the caller subtracts to get the wall time of a
 * search. report belongs after exit, which has then seen the process end with code 0.
 */
#include "measurements/driven_ninefold.h"

#include <X11/keysym.h>

#include <stdexcept>

#include "arithmetic/expression_check.h"
#include "e2e/rig/window_layout.h"
#include "measurements/proc_figures.h"

namespace ninefold::measure {
namespace {

constexpr std::chrono::seconds windowLimit{60};
constexpr std::chrono::seconds fileLimit{10};
constexpr std::chrono::seconds exitLimit{60};

void require(bool condition, const std::string& failure) {
  if (!condition) throw std::runtime_error(failure);
}

}  // namespace

DrivenNinefold::DrivenNinefold(MeasurementRig& rig) : rig_(rig) {
  e2e::Rig& base = rig.rig();
  base.input().moveTo(e2e::layout::pointerParking);
  run_ = std::make_unique<e2e::NinefoldRun>(base);
  run_->start();
  const auto window = run_->waitForMainWindow(windowLimit);
  require(window.has_value(),
          "Ninefold's window did not show (see " + run_->wineLog().string() + ")");
  // The first activation cuts the window to 400 pixels.
  const bool cut = e2e::waitUntil(
      [&] {
        // True also when the process has ended, so that a crash at the start does not use up the
        // whole minute; the require below therefore asks running() again.
        const auto now = e2e::findWindow(base.display(), window->id);
        return !run_->running() || (now && now->area.width == e2e::layout::window.width);
      },
      windowLimit);
  require(cut && run_->running(), "Ninefold's 400-pixel window did not show");
  // The callers read CPU and memory from /proc by this pid, so a pid that belonged to some other
  // process would give believable but wrong figures.
  const std::string name = processName(pid());
  require(name == "Ninefold.exe",
          "pid " + std::to_string(pid()) + " is '" + name + "', not the Ninefold.exe process");
  window_ = std::make_unique<e2e::NinefoldWindow>(base, pid(), window->id);
  require(window_->waitUntilSteady(windowLimit), "Ninefold's window did not settle");
  note("Ninefold: Linux pid " + std::to_string(pid()) + " (comm " + name + ", owns X window " +
       std::to_string(window->id) + ")");
  window_->focusForKeys();
}

void DrivenNinefold::clear() {
  window_->clickOn(e2e::layout::clearButton);
  require(e2e::waitUntil([&] { return std::filesystem::exists(run_->resultsFile()); }, fileLimit),
          "Clear did not create combinations.txt");
}

void DrivenNinefold::setTarget(std::string_view text) {
  require(window_->enterTarget(text), "the target editor did not take '" + std::string(text) + "'");
}

Clock::time_point DrivenNinefold::startSearch() {
  window_->clickOn(e2e::layout::startButton);
  return Clock::now();
}

void DrivenNinefold::pasteIntoList() {
  // The click and the keys reach the program's thread in order: the list
  // has the focus when Ctrl+V comes.
  window_->clickOn(e2e::layout::list);
  rig_.rig().input().tapKeyWith(XK_Control_L, XK_v);
}

Clock::time_point DrivenNinefold::exit() {
  // Press and release are sent apart so that the clock can be read straight after the release.
  // Parking the pointer and waiting for the process to end come later and stay out of the measured
  // time.
  window_->pressOn(e2e::layout::exitButton);
  e2e::pause(e2e::milliseconds(50));
  rig_.rig().input().release(e2e::MouseButton::left);
  const Clock::time_point released = Clock::now();
  window_->parkPointer();
  const std::optional<int> code = run_->waitForExit(exitLimit);
  require(code.has_value(), "Ninefold did not end after Exit");
  require(*code == 0, "Ninefold ended with exit code " + std::to_string(*code));
  return released;
}

e2e::Report DrivenNinefold::report() const {
  const auto text = e2e::readResultsText(run_->resultsFile());
  require(text.has_value(), "there is no combinations.txt");
  const auto report = e2e::parseOnlyReport(text->lines);
  require(report.has_value(), "combinations.txt does not hold exactly one report (" +
                                  std::to_string(text->lines.size()) + " lines)");
  return *report;
}

}  // namespace ninefold::measure

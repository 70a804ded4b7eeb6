#pragma once
// Ninefold started under the measurement rig and driven through its window
// as a user would: Clear, the target, Start, a paste into the list, Exit;
// then its report read back from the results file.

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "e2e/rig/ninefold_run.h"
#include "e2e/rig/ninefold_window.h"
#include "e2e/rig/results_text.h"
#include "measurements/measurement_rig.h"

namespace ninefold::measure {

class DrivenNinefold {
 public:
  // Starts a fresh copy and waits for its 400-pixel window; throws
  // std::runtime_error when it does not show.
  explicit DrivenNinefold(MeasurementRig& rig);

  pid_t pid() const { return run_->pid(); }
  bool running() { return run_->running(); }

  void clear();  // and waits for the results file
  void setTarget(std::string_view text);
  Clock::time_point startSearch();  // the moment Start was released
  void pasteIntoList();             // a click into the list, then Ctrl+V
  Clock::time_point exit();         // the moment Exit was released; waits for exit code 0

  // The one report of the results file; throws when it holds anything else.
  e2e::Report report() const;

 private:
  MeasurementRig& rig_;
  std::unique_ptr<e2e::NinefoldRun> run_;
  std::unique_ptr<e2e::NinefoldWindow> window_;
};

}  // namespace ninefold::measure

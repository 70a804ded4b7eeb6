// ninefold-start-stress: starts Ninefold again and again the way the
// end-to-end tests do (each start 0 to 5.5 s after the last one ended, by
// Exit, by Alt+F4 or killed as a failed test's is, under the tests'
// locales and code pages, with their clipboard helper running), with
// Wine's process and loader channels on, and tells which starts gave no
// window: how long the process lived, its exit code, its log.
//
//   ninefold-start-stress [STARTS]        (200)
//
// Not a test: a tool for finding why a start fails now and then.

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/rig/clipboard.h"
#include "e2e/rig/e2e_config.h"
#include "e2e/rig/ninefold_run.h"
#include "e2e/rig/ninefold_window.h"
#include "e2e/rig/polling.h"
#include "e2e/rig/rig.h"
#include "e2e/rig/window_layout.h"

namespace {

using namespace ninefold::e2e;

struct Failure {
  int start;
  double aliveSeconds;
  std::optional<int> exitCode;
  std::filesystem::path log;
};

// The settings of the suite's runs: plain, and the code page tests' two.
Environment settingsOf(int start) {
  Environment settings = {{"WINEDEBUG", "+process,+loaddll,err"}};
  const char* locales[] = {nullptr, "en_US.UTF-8", "ru_RU.UTF-8"};
  if (const char* locale = locales[start % 3]) {
    settings.push_back({"LOCPATH", config::locales().string()});
    settings.push_back({"LANG", locale});
    settings.push_back({"LC_ALL", locale});
  }
  return settings;
}

// Ends the run as the tests end theirs, in turn: killed, by Alt+F4, by
// Exit after Clear.
void endRun(Rig& rig, NinefoldRun& run, Window window, int start) {
  NinefoldWindow ninefold(rig, run.pid(), window);
  if (start % 3 == 0 || !ninefold.waitUntilSteady(std::chrono::seconds(15))) return;
  ninefold.focusForKeys();
  if (start % 3 == 1) {
    rig.input().tapKeyWith(XK_Alt_L, XK_F4);
  } else {
    ninefold.clickOn(layout::clearButton);
    waitUntil([&] { return std::filesystem::exists(run.resultsFile()); }, std::chrono::seconds(5));
    ninefold.clickOn(layout::exitButton);
  }
  run.waitForExit(std::chrono::seconds(15));
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 200;
  try {
    Rig rig(config::workFolder() / ("wineprefix-" + config::wineArch() + "-stress"));
    rig.keepScratch();
    Clipboard clipboard(rig.wineEnvironment(), rig.scratchFolder());
    std::vector<Failure> failures;
    for (int start = 1; start <= starts; ++start) {
      if (start % 3 == 2) clipboard.put("pasted text " + std::to_string(start));
      rig.input().moveTo(layout::pointerParking);
      NinefoldRun run(rig);
      const auto began = std::chrono::steady_clock::now();
      run.start(settingsOf(start));
      const auto window = run.waitForMainWindow(std::chrono::seconds(30));
      if (!window) {
        const double alive =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        failures.push_back({start, alive, run.waitForExit(std::chrono::seconds(5)), run.wineLog()});
        std::printf("start %d: no window after %.2f s\n", start, alive);
      }
      if (window) endRun(rig, run, window->id, start);
      run.end();
      std::fflush(stdout);
      // The tests leave a second or two between a program's end and the
      // next start, now and then more: gaps of 0 to 5.5 s, in turn.
      pause(milliseconds(start % 12 * 500));
    }
    std::printf("%d starts, %zu without a window\n", starts, failures.size());
    for (const Failure& f : failures) {
      std::printf("  start %d: lived %.3f s, exit code %s, log %s\n", f.start, f.aliveSeconds,
                  f.exitCode ? std::to_string(*f.exitCode).c_str() : "none (still running)",
                  f.log.c_str());
    }
    std::printf("files: %s\n", rig.scratchFolder().c_str());
    return failures.empty() ? 0 : 3;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "error: %s\n", failure.what());
    return 1;
  }
}

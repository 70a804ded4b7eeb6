#pragma once
// The small Windows programs of e2e/probes, run beside Ninefold on the same
// Wine desktop to see what only Windows knows: which window has a class,
// what Wine's own clipboard holds. Each run starts a Wine process, so a
// probe answers in a fraction of a second, not at once.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/rig/wine_server.h"

namespace ninefold::e2e {

class WindowsProbes {
 public:
  // `environment`: the rig's Wine; the probes' output goes to `scratch`.
  WindowsProbes(Environment environment, std::filesystem::path scratch);

  // Whether the probes are built where the configuration says.
  static bool built();

  // The class name and title of the top-level window of class `className`,
  // one a line; nothing when there is none.
  std::optional<std::vector<std::string>> windowOfClass(const std::string& className) const;
  // The text that a program pasting now would get from the Windows
  // clipboard, as UTF-8; nothing when it offers none (or is held open).
  std::optional<std::string> clipboardText() const;

 private:
  // The probe's exit code (nothing when it did not end) and its output.
  std::optional<int> run(const std::string& probe, const std::vector<std::string>& arguments,
                         std::string& output) const;

  Environment environment_;
  std::filesystem::path scratch_;
};

}  // namespace ninefold::e2e

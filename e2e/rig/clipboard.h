#pragma once
// The X clipboard as the user's other programs use it, through xclip: text
// put there can be pasted into the program with Ctrl+V, and what the
// program copies with Ctrl+C can be read back. Texts are UTF-8.
//
// Wine's own clipboard follows the X selection from a thread of its
// desktop process, some time after the selection changes (longer after a
// Wine session starts): text that X offers is not yet what a paste gets.
// putForWine waits for that fact, read by a probe on the Wine desktop:
// then a paste gets the text, and a copy after it is what X gets next.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/rig/windows_probes.h"
#include "e2e/rig/wine_server.h"

namespace ninefold::e2e {

class Clipboard {
 public:
  // `environment` names the display; xclip's files go to `scratch`.
  Clipboard(const Environment& environment, std::filesystem::path scratch);

  // xclip stays in the background as the clipboard's owner until another
  // program takes the clipboard. Returns once the X clipboard offers the
  // text. Throws std::runtime_error when it does not.
  void put(std::string_view text);
  // The same, then waits until Wine's clipboard offers the text too, so
  // that Ctrl+V in a program pastes it (and Wine cannot take it later, over
  // a copy the program makes next). Throws std::runtime_error when it does
  // not.
  void putForWine(std::string_view text);
  // The X clipboard's text, or nothing when no program offers one.
  std::optional<std::string> text();

 private:
  Environment environment_;
  std::filesystem::path scratch_;
  WindowsProbes wine_;
};

}  // namespace ninefold::e2e

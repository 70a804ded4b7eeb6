#pragma once
// The X clipboard as the user's other programs use it, through xclip: text
// put there can be pasted into the program with Ctrl+V, and what the
// program copies with Ctrl+C can be read back. Texts are UTF-8.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/rig/wine_server.h"

namespace ninefold::e2e {

class Clipboard {
 public:
  // `environment` names the display; xclip's files go to `scratch`.
  Clipboard(const Environment& environment, std::filesystem::path scratch);

  // xclip stays in the background as the clipboard's owner until another
  // program takes the clipboard. Returns once the clipboard offers the text.
  void put(std::string_view text);
  // The clipboard's text, or nothing when no program offers one.
  std::optional<std::string> text();

 private:
  Environment environment_;
  std::filesystem::path scratch_;
};

}  // namespace ninefold::e2e

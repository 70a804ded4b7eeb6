#include "e2e/rig/clipboard.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "e2e/rig/child_process.h"
#include "e2e/rig/polling.h"

namespace ninefold::e2e {
namespace {

constexpr std::chrono::seconds xclipLimit{10};
// Wine's clipboard takes the X selection within a second or so; much
// longer only right after a Wine session starts, in the emulator.
constexpr std::chrono::seconds wineTakesWithin{60};

}  // namespace

Clipboard::Clipboard(const Environment& environment, std::filesystem::path scratch)
    : environment_(environment), scratch_(std::move(scratch)), wine_(environment, scratch_) {}

void Clipboard::put(std::string_view text) {
  const std::filesystem::path file = scratch_ / "clipboard-in.txt";
  std::ofstream(file, std::ios::binary) << text;
  Launch xclip;
  xclip.arguments = {"/usr/bin/xclip", "-selection", "clipboard", "-i", file.string()};
  xclip.environment = environment_;
  if (runToEnd(xclip, xclipLimit) != 0) throw std::runtime_error("xclip -i failed");
  // xclip hands the clipboard to a process of its own in the background,
  // which may not own it yet when the first returns: a paste then would
  // meet the clipboard's last owner.
  if (!waitUntil([&] { return this->text() == text; }, milliseconds(xclipLimit))) {
    throw std::runtime_error("the clipboard did not take the text");
  }
}

void Clipboard::putForWine(std::string_view text) {
  put(text);
  if (!waitUntil([&] { return wine_.clipboardText() == text; }, milliseconds(wineTakesWithin),
                 milliseconds(100))) {
    throw std::runtime_error("Wine's clipboard did not take the text that X offers");
  }
}

std::optional<std::string> Clipboard::text() {
  const std::filesystem::path file = scratch_ / "clipboard-out.txt";
  std::filesystem::remove(file);
  Launch xclip;
  xclip.arguments = {"/usr/bin/xclip", "-o", "-selection", "clipboard"};
  xclip.environment = environment_;
  xclip.outputFile = file;
  if (runToEnd(xclip, xclipLimit) != 0) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace ninefold::e2e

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

}  // namespace

Clipboard::Clipboard(const Environment& environment, std::filesystem::path scratch)
    : environment_(environment), scratch_(std::move(scratch)) {}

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

/*
 * Starts an Xvfb by trying display numbers in turn until one server both runs and accepts a
 * connection. Numbers with a socket or lock file are skipped; only a successful try stores the
 * name and process.
 */
#include "e2e/rig/xvfb_server.h"

#include <stdexcept>

#include "e2e/rig/polling.h"
#include "e2e/rig/x_display.h"

namespace ninefold::e2e {
namespace {

constexpr int firstDisplay = 91;
constexpr int lastDisplay = 199;

bool displayTaken(int number) {
  const std::string suffix = std::to_string(number);
  return std::filesystem::exists("/tmp/.X11-unix/X" + suffix) ||
         std::filesystem::exists("/tmp/.X" + suffix + "-lock");
}

}  // namespace

XvfbServer::XvfbServer(const std::filesystem::path& logFile) {
  for (int number = firstDisplay; number <= lastDisplay; ++number) {
    if (!displayTaken(number) && tryDisplay(number, logFile)) return;
  }
  throw std::runtime_error("no free X display between :91 and :199 for Xvfb; see " +
                           logFile.string());
}

// Another server may take the number between our look and Xvfb's start: Xvfb
// then exits, and the next number is tried.
bool XvfbServer::tryDisplay(int number, const std::filesystem::path& logFile) {
  std::string name = ":";
  name += std::to_string(number);
  Launch launch;
  launch.arguments = {"/usr/bin/Xvfb", name,        "-screen", "0",
                      "1024x768x24",   "-nolisten", "tcp",     "-noreset"};
  launch.outputFile = logFile;
  auto server = std::make_unique<ChildProcess>(launch);
  // An early exit of Xvfb ends the wait before the 15 seconds are up. The probing connection
  // closes at once, and -noreset keeps the server from resetting when it does.
  const bool up = waitUntil([&] { return !server->running() || XDisplay::open(name) != nullptr; },
                            milliseconds(15000), milliseconds(50));
  // The connection may have reached another server on that number, so our own must still be
  // running.
  if (!up || !server->running()) return false;
  displayName_ = name;
  server_ = std::move(server);
  return true;
}

}  // namespace ninefold::e2e

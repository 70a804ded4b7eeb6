#include "e2e/rig/wine_server.h"

#include <stdexcept>

#include "e2e/rig/child_process.h"
#include "e2e/rig/e2e_config.h"

namespace ninefold::e2e {
namespace {

constexpr std::chrono::minutes prefixCreationLimit{5};
constexpr std::chrono::seconds serverCommandLimit{60};

}  // namespace

WineServer::WineServer(const std::filesystem::path& prefix, const std::string& display,
                       const std::filesystem::path& logFolder)
    : prefix_(prefix), logFolder_(logFolder) {
  environment_ = {
      {"WINEPREFIX", prefix_.string()},
      {"WINEARCH", config::wineArch()},
      {"WINELOADER", config::wineLoader().string()},
      {"WINEDEBUG", config::wineDebug()},
      {"WINEDLLOVERRIDES", "mscoree,mshtml="},  // no Mono or Gecko install prompts
      {"DISPLAY", display},
      // Unix file names are UTF-8 whatever the caller's locale, so the
      // program's non-ASCII folder name reaches Windows intact.
      {"LC_ALL", "C.UTF-8"},
  };
  createPrefixOnce();
  // A server of this prefix left over from an interrupted run would still
  // serve an X display that is gone.
  runServer({"-k"});
  if (runServer({"-p"}) != 0) {
    throw std::runtime_error("wineserver -p failed for " + prefix_.string() + "; see " +
                             (logFolder_ / "wineserver.log").string());
  }
}

WineServer::~WineServer() { runServer({"-k"}); }

void WineServer::createPrefixOnce() {
  if (std::filesystem::exists(prefix_ / "system.reg")) return;
  std::filesystem::create_directories(prefix_);
  const std::filesystem::path log = logFolder_ / "wineboot.log";
  Launch wineboot;
  wineboot.arguments = {config::wineLoader().string(), "wineboot", "-i"};
  wineboot.outputFile = log;
  wineboot.environment = environment_;
  const std::optional<int> exitCode = runToEnd(wineboot, prefixCreationLimit);
  runServer({"-w"});
  if (exitCode != 0 || !std::filesystem::exists(prefix_ / "system.reg")) {
    throw std::runtime_error("wineboot could not create the Wine prefix " + prefix_.string() +
                             "; see " + log.string());
  }
}

int WineServer::runServer(const std::vector<std::string>& options) {
  Launch server;
  server.arguments = {config::wineServer().string()};
  server.arguments.insert(server.arguments.end(), options.begin(), options.end());
  server.outputFile = logFolder_ / "wineserver.log";
  server.environment = environment_;
  const std::optional<int> exitCode = runToEnd(server, serverCommandLimit);
  return exitCode.value_or(-1);
}

}  // namespace ninefold::e2e

#pragma once
// A Wine prefix of the tests' own and a persistent wineserver for it while
// the tests run, so that each start of Ninefold takes well under a second.
// The prefix is created once (wineboot takes about 20 s) and reused; only
// this prefix's server is stopped at the end.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ninefold::e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

class WineServer {
 public:
  // Throws std::runtime_error when the prefix cannot be made or the server
  // does not start; the messages name the log file.
  WineServer(const std::filesystem::path& prefix, const std::string& display,
             const std::filesystem::path& logFolder);
  WineServer(const WineServer&) = delete;
  WineServer& operator=(const WineServer&) = delete;
  ~WineServer();  // wineserver -k for this prefix

  // What a program run under this prefix needs in its environment.
  const Environment& environment() const { return environment_; }

 private:
  void createPrefixOnce();
  int runServer(const std::vector<std::string>& options);

  std::filesystem::path prefix_;
  std::filesystem::path logFolder_;
  Environment environment_;
};

}  // namespace ninefold::e2e

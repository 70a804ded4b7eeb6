/*
 * Answers where the programs and folders of a test run are, mostly by letting an environment
 * variable override the value compiled in. The variables are read anew at each call, so a change
 * during the run takes effect.
 */
#include "e2e/rig/e2e_config.h"

#include <algorithm>
#include <cstdlib>

namespace ninefold::e2e::config {
namespace {

// The environment's setting `name`, or what the build says.
std::string setting(const char* name, const std::string& built) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return value && *value ? std::string(value) : built;
}

}  // namespace

std::filesystem::path ninefoldExe() { return setting("NINEFOLD_E2E_EXE", NINEFOLD_E2E_EXE); }
std::filesystem::path probesFolder() {
  const std::filesystem::path built =
      std::filesystem::path(NINEFOLD_E2E_EXE).parent_path() / "e2e" / "probes";
  return setting("NINEFOLD_E2E_PROBES", built.string());
}
std::filesystem::path probeLoader() {
  // The fallback is the built loader, so NINEFOLD_E2E_WINE_LOADER alone does not move the probes
  // to another one.
  return setting("NINEFOLD_E2E_PROBE_LOADER", NINEFOLD_E2E_WINE_LOADER);
}
std::filesystem::path wineLoader() {
  return setting("NINEFOLD_E2E_WINE_LOADER", NINEFOLD_E2E_WINE_LOADER);
}
std::filesystem::path wineServer() {
  return setting("NINEFOLD_E2E_WINESERVER", NINEFOLD_E2E_WINESERVER);
}
std::string wineArch() { return setting("NINEFOLD_E2E_WINEARCH", NINEFOLD_E2E_WINEARCH); }
std::filesystem::path winePrefix() {
  return setting("NINEFOLD_E2E_WINEPREFIX", (workFolder() / ("wineprefix-" + wineArch())).string());
}
std::filesystem::path workFolder() { return NINEFOLD_E2E_WORK_FOLDER; }
std::filesystem::path locales() { return NINEFOLD_E2E_LOCALES; }
std::string wineDebug() { return setting("NINEFOLD_E2E_WINEDEBUG", "-all"); }
// atoi gives 0 for text that is no number; max lifts that, and negative values, to 1.
int patience() { return std::max(1, std::atoi(setting("NINEFOLD_E2E_PATIENCE", "1").c_str())); }

}  // namespace ninefold::e2e::config

/*
 * Hands out the paths and the Wine architecture that macros fix at compile time, so a missing
 * macro stops the build, not a test run.
 */
#include "e2e/e2e_config.h"

namespace ninefold::e2e::config {

std::filesystem::path ninefoldExe() { return NINEFOLD_E2E_EXE; }
std::filesystem::path wineLoader() { return NINEFOLD_E2E_WINE_LOADER; }
std::filesystem::path wineServer() { return NINEFOLD_E2E_WINESERVER; }
std::string wineArch() { return NINEFOLD_E2E_WINEARCH; }
std::filesystem::path workFolder() { return NINEFOLD_E2E_WORK_FOLDER; }
std::filesystem::path locales() { return NINEFOLD_E2E_LOCALES; }

}  // namespace ninefold::e2e::config

#pragma once
// What the build told the tests: which Windows build of Ninefold runs on this
// machine, how Wine runs it, and where the tests keep their own files.
//
// A run can point the tests at another build through the environment (the
// PE32 through the emulator, scripts/pe32-emulated.sh): NINEFOLD_E2E_EXE,
// NINEFOLD_E2E_WINE_LOADER, NINEFOLD_E2E_WINESERVER, NINEFOLD_E2E_WINEARCH
// and NINEFOLD_E2E_WINEPREFIX (a prefix made beforehand), and
// NINEFOLD_E2E_PATIENCE, how many times longer than natively the tests wait
// for the program before they give up; NINEFOLD_E2E_WINEDEBUG, Wine's debug
// channels.

#include <filesystem>
#include <string>

namespace ninefold::e2e::config {

std::filesystem::path ninefoldExe();  // <Windows build tree>/Ninefold.exe
// The folder of the Windows probes (e2e/probes) and the loader they run
// with: those of the Windows tree, or NINEFOLD_E2E_PROBES and
// NINEFOLD_E2E_PROBE_LOADER.
std::filesystem::path probesFolder();
std::filesystem::path probeLoader();
std::filesystem::path wineLoader();  // /usr/lib/wine/wine64 or /usr/lib/wine/wine
std::filesystem::path wineServer();
std::string wineArch();              // win64 or win32, for a new prefix
std::filesystem::path winePrefix();  // the tests' own, made once
std::filesystem::path workFolder();  // this folder of the native build tree
std::filesystem::path locales();     // glibc locales for LOCPATH: ru_RU.UTF-8, en_US.UTF-8
int patience();                      // 1 natively
// Wine's debug channels for everything the tests run (NINEFOLD_E2E_WINEDEBUG):
// none ("-all") unless asked.
std::string wineDebug();

}  // namespace ninefold::e2e::config

#pragma once
// What the build told the tests: which Windows build of Ninefold runs on this
// machine, how Wine runs it, and where the tests keep their own files.

#include <filesystem>
#include <string>

namespace ninefold::e2e::config {

std::filesystem::path ninefoldExe();  // <Windows build tree>/Ninefold.exe
std::filesystem::path wineLoader();   // /usr/lib/wine/wine64 or /usr/lib/wine/wine
std::filesystem::path wineServer();
std::string wineArch();              // win64 or win32, for a new prefix
std::filesystem::path workFolder();  // this folder of the native build tree
std::filesystem::path locales();     // glibc locales for LOCPATH: ru_RU.UTF-8, en_US.UTF-8

}  // namespace ninefold::e2e::config

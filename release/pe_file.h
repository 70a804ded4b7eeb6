#pragma once
// What the release test needs to know of a Windows program file: its
// machine, whether it is PE32 or PE32+, the DLLs it imports, the file
// version of its version resource and its application manifest.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ninefold::release {

inline constexpr std::uint16_t peMachineI386 = 0x14c;
inline constexpr std::uint16_t peMagicPe32 = 0x10b;

struct PeFile {
  std::uint16_t machine = 0;
  std::uint16_t optionalHeaderMagic = 0;  // 0x10b PE32, 0x20b PE32+
  std::vector<std::string> importedDlls;  // as the import table names them
  // major, minor, patch, build of the fixed file information, if any.
  std::optional<std::array<std::uint16_t, 4>> fileVersion;
  // The application manifest Windows reads at the start (id 1, type 24).
  std::optional<std::string> manifest;
};

// Throws std::runtime_error when the file is not a well-formed PE file.
PeFile readPeFile(const std::filesystem::path& path);

// Whether `dll` is one that every Windows installation has.
bool isSystemDll(std::string dll);

}  // namespace ninefold::release

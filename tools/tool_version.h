#pragma once
// The project's one version (project() in CMakeLists.txt), as the tools'
// --version writes it.

namespace ninefold {

inline constexpr const char* toolVersion = NINEFOLD_VERSION;

}  // namespace ninefold

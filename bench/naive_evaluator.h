#pragma once
// The program's fold order written the plain way, over the C runtime's
// conversions (snprintf "%.17Le" and strtold): the benchmark's baseline.

#include <string>
#include <string_view>

namespace ninefold {

std::string naiveEvaluate(std::string_view expression);

}  // namespace ninefold

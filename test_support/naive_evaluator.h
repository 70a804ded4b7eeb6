#pragma once
// The program's fold order written the plain way, over the C runtime's
// conversions (snprintf "%.17Le" and strtold): the benchmark's baseline
// and, where the C runtime converts exactly (glibc), a second opinion on
// the evaluator.

#include <string>
#include <string_view>

namespace ninefold {

std::string naiveEvaluate(std::string_view expression);

}  // namespace ninefold

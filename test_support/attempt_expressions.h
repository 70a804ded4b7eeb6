#pragma once
// Expressions drawn as the search's attempts draw them, the same ones for
// the same seed of the counter that seeds the random source: the samples
// of the benchmark and of ninefold-random-expressions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ninefold {

std::vector<std::string> attemptExpressions(std::size_t count, std::uint32_t seed);

}  // namespace ninefold

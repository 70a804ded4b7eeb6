/*
 * Spreads a 32-bit seed over four state words, then steps that state to give one word per call.
 */
#include "search/random_source.h"

namespace ninefold {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 31, as a shift by 32 would be undefined.
std::uint32_t rotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Xoshiro128StarStar::seed(std::uint32_t seedValue) {
  std::uint64_t x = seedValue;
  // Each call advances x, so b differs from a.
  const std::uint64_t a = splitmix64(x);
  const std::uint64_t b = splitmix64(x);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Xoshiro128StarStar::next() {
  const std::uint32_t result = rotateLeft(state_[1] * 5, 7) * 9;
  // Kept from the old state_[1], which changes before t is used.
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotateLeft(state_[3], 11);
  return result;
}

}  // namespace ninefold

#pragma once
// The random source of the attempts: uniform whole numbers, reseeded at the
// start of every attempt from a fast-running counter.

#include <cstdint>
#include <functional>

namespace ninefold {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void reseed() = 0;
  // A whole number uniformly distributed over 0 .. n-1 (n >= 1).
  virtual int draw(int n) = 0;
};

// A small generator (xoshiro128**) whose state is spread from the 32-bit
// seed by splitmix64, so that seeds that differ only in their last bits -
// consecutive counter values - still start unrelated sequences. Bounded draws
// reject rather than take a modulo, so they carry no bias.
class CounterSeededRandom : public RandomSource {
 public:
  using Counter = std::function<std::uint32_t()>;

  explicit CounterSeededRandom(Counter counter);

  void reseed() override { seed(counter_()); }
  int draw(int n) override;

  void seed(std::uint32_t seedValue);
  std::uint32_t next();

 private:
  Counter counter_;
  std::uint32_t state_[4] = {};
};

}  // namespace ninefold

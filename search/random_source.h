#pragma once
// The random source of the attempts: uniform whole numbers, reseeded at the
// start of every attempt from a fast-running counter.

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace ninefold {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void reseed() = 0;
  // A whole number uniformly distributed over 0 .. n-1 (n >= 1).
  virtual int draw(int n) = 0;
};

template <class Word>
struct WideWord;
template <>
struct WideWord<std::uint16_t> {
  using type = std::uint32_t;
};
template <>
struct WideWord<std::uint32_t> {
  using type = std::uint64_t;
};

// A whole number uniformly distributed over 0 .. n-1 from a source of
// uniform words: Lemire's multiply-and-shift, which throws away the few
// words (as many as 2^bits mod n) that would make some outcomes more likely
// than others, as a plain modulo does.
template <class Word, class NextWord>
int uniformDraw(int n, NextWord&& nextWord) {
  using Wide = typename WideWord<Word>::type;
  const auto range = static_cast<Word>(n);
  Wide product = static_cast<Wide>(nextWord()) * range;
  auto low = static_cast<Word>(product);
  if (low < range) {
    const auto threshold = static_cast<Word>(static_cast<Word>(0u - range) % range);
    while (low < threshold) {
      product = static_cast<Wide>(nextWord()) * range;
      low = static_cast<Word>(product);
    }
  }
  return static_cast<int>(product >> std::numeric_limits<Word>::digits);
}

// A small generator (xoshiro128**) whose state is spread from the 32-bit
// seed by splitmix64, so that seeds that differ only in their last bits -
// consecutive counter values - still start unrelated sequences.
class Xoshiro128StarStar {
 public:
  void seed(std::uint32_t seedValue);
  std::uint32_t next();

 private:
  std::uint32_t state_[4] = {};
};

// The attempts' random source: the words of a generator (seed(std::uint32_t)
// and next() giving uniform 32-bit words), reseeded from a counter, and
// every draw made from them through the unbiased uniformDraw.
template <class Words>
class CounterSeededDraws : public RandomSource {
 public:
  using Counter = std::function<std::uint32_t()>;

  explicit CounterSeededDraws(Counter counter, Words words = Words())
      : counter_(std::move(counter)), words_(std::move(words)) {
    words_.seed(0);
  }

  void reseed() override { words_.seed(counter_()); }
  int draw(int n) override {
    return uniformDraw<std::uint32_t>(n, [this] { return words_.next(); });
  }

  Words& words() { return words_; }

 private:
  Counter counter_;
  Words words_;
};

using CounterSeededRandom = CounterSeededDraws<Xoshiro128StarStar>;

}  // namespace ninefold

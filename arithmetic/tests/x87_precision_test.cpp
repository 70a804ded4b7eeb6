#include "arithmetic/x87_precision.h"

#include <gtest/gtest.h>

#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#endif

namespace ninefold {
namespace {

// 1 + 2^-60 needs more than a double's 53 bits.
long double onePlusTiny() {
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-60L;
  volatile long double sum = one + tiny;
  return sum - one;
}

class X87Precision : public ::testing::Test {
 protected:
  void TearDown() override { ensureExtendedPrecision(); }
};

// The runtime's start-up (mingw's default CRT_fp10, glibc's default) leaves
// the x87 at 64 bits before any of our code runs.
TEST_F(X87Precision, StartsAtSixtyFourBits) {
  EXPECT_EQ(x87PrecisionBits(), 64) << "the evaluator's arithmetic needs the x87 at 64 bits";
#if defined(_WIN32) && defined(__i386__)
  EXPECT_EQ(_control87(0, 0) & _MCW_PC, static_cast<unsigned>(_PC_64));
#endif
  EXPECT_EQ(onePlusTiny(), 0x1p-60L);
}

TEST_F(X87Precision, EnsureExtendedPrecisionUndoesDoublePrecision) {
  setX87PrecisionBits(53);
  ASSERT_EQ(x87PrecisionBits(), 53);
  EXPECT_EQ(onePlusTiny(), 0.0L);  // proves the setting took effect

  ensureExtendedPrecision();
  EXPECT_EQ(x87PrecisionBits(), 64);
  EXPECT_EQ(onePlusTiny(), 0x1p-60L);
}

}  // namespace
}  // namespace ninefold

#pragma once
// The order in which the walk over the space visits expressions, which is
// byte order: at each digit position the digits in increasing order, at
// each sign position the signs in this order (the bytes of * + - / rise).
// The tasks, the walk and its blocks of leaves all follow it.

namespace ninefold {

inline constexpr char signsInWalkOrder[] = "*+-/";
inline constexpr int signKinds = 4;

// The last two signs and digits of leaf i of a block (solver/leaf_block.h),
// from the two digits left: the seventh sign is the (i / 8)th, the eighth
// digit the lower of the two (i / 4 % 2 == 0) or the higher, the eighth
// sign the (i % 4)th, then the other digit.
struct BlockLeaf {
  char seventhSign;
  int eighthDigit;
  char eighthSign;
  int ninthDigit;
};

constexpr BlockLeaf blockLeaf(int leaf, int lowerDigit, int higherDigit) {
  const bool higherFirst = leaf / 4 % 2 == 1;
  return {signsInWalkOrder[leaf / 8], higherFirst ? higherDigit : lowerDigit,
          signsInWalkOrder[leaf % 4], higherFirst ? lowerDigit : higherDigit};
}

}  // namespace ninefold

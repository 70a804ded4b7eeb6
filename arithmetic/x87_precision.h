#pragma once
// The x87 precision control. The evaluator's long double arithmetic is only
// right with a 64-bit significand; Windows starts threads with 53 bits
// unless the runtime or the program sets it otherwise, and some system
// DLLs change it, so the program sets it itself at start-up.

namespace ninefold {

// Bits of significand the x87 currently rounds to: 24, 53 or 64.
int x87PrecisionBits();

// Sets the precision control to 24, 53 or 64 bits.
void setX87PrecisionBits(int bits);

inline void ensureExtendedPrecision() { setX87PrecisionBits(64); }

}  // namespace ninefold

/*
 * Reads and sets the precision field of the x87 control word, which applies to the calling thread
 * alone.
 */
#include "arithmetic/x87_precision.h"

#include <cstdint>

namespace ninefold {
namespace {

constexpr std::uint16_t precisionMask = 0x0300;

#if defined(__i386__) || defined(__x86_64__)
std::uint16_t readControlWord() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void writeControlWord(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }
#else
// Elsewhere long double has no precision control to speak of.
std::uint16_t readControlWord() { return precisionMask; }
void writeControlWord(std::uint16_t) {}
#endif

}  // namespace

int x87PrecisionBits() {
  switch (readControlWord() & precisionMask) {
    case 0x0000: return 24;
    case 0x0200: return 53;
    default: return 64;  // 0x0300; 0x0100 is reserved
  }
}

void setX87PrecisionBits(int bits) {
  // Any count other than 24 or 53 selects 64 bits.
  const std::uint16_t field = bits == 24 ? 0x0000 : bits == 53 ? 0x0200 : 0x0300;
  // Only the field changes; the rounding mode and exception masks in the same word stay as they
  // were.
  writeControlWord(static_cast<std::uint16_t>((readControlWord() & ~precisionMask) | field));
}

}  // namespace ninefold

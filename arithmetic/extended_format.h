#pragma once
// The x87 80-bit extended format taken apart and put together: a 64-bit
// significand with an explicit integer bit, a sign and a 15-bit exponent.
// The number text conversions and the exact numbers work on these parts.

#include <cstdint>
#include <cstring>
#include <limits>

namespace ninefold::detail {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the x87 80-bit extended format");

inline constexpr int exponentBias = 16383;
inline constexpr int significandBits = 64;
// Weight of the lowest significand bit of the subnormals and of the smallest
// normal binade.
inline constexpr int lowestBitExponent = 1 - exponentBias - (significandBits - 1);
// Weight of the highest bit of the largest finite values.
inline constexpr int highestTopExponent = exponentBias;
inline constexpr std::uint16_t infiniteExponentField = 0x7fff;
inline constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

struct ExtendedParts {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};

inline ExtendedParts partsOf(long double value) {
  ExtendedParts parts;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&parts.significand, bytes, 8);
  std::memcpy(&parts.signAndExponent, bytes + 8, 2);
  return parts;
}

inline long double extendedFromParts(ExtendedParts parts) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &parts.significand, 8);
  std::memcpy(bytes + 8, &parts.signAndExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline long double signedZero(bool negative) { return negative ? -0.0L : 0.0L; }

inline long double signedInfinity(bool negative) {
  constexpr long double infinity = std::numeric_limits<long double>::infinity();
  return negative ? -infinity : infinity;
}

// significand × 2^lowBitExponent, where a significand below 2^63 only occurs
// at lowestBitExponent (the subnormals) or as zero.
inline long double composeExtended(std::uint64_t significand, std::int64_t lowBitExponent,
                                   bool negative) {
  if (significand == 0) return signedZero(negative);
  std::int64_t exponentField = 0;
  if (significand & integerBit)
    exponentField = lowBitExponent + (significandBits - 1) + exponentBias;
  if (exponentField >= infiniteExponentField) return signedInfinity(negative);
  const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
  return extendedFromParts({significand, static_cast<std::uint16_t>(sign | exponentField)});
}

}  // namespace ninefold::detail

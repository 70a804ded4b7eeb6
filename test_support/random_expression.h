#pragma once
// A random well-formed expression for the tests: the nine digits in a
// random order, a random sign between each two, from the test's own
// generator, so that a test's sample stays the same from run to run.
// (test_support/attempt_expressions.h draws them as the search does.)

#include <algorithm>
#include <random>
#include <string>

#include "arithmetic/expression_shape.h"

namespace ninefold {

inline std::string randomExpression(std::mt19937& random) {
  std::string digits = "123456789";
  std::shuffle(digits.begin(), digits.end(), random);
  std::string expression(expressionLength, ' ');
  for (std::size_t i = 0; i < digitCount; ++i) expression[2 * i] = digits[i];
  for (std::size_t i = 0; i < signCount; ++i) expression[2 * i + 1] = "+-/*"[random() % 4];
  return expression;
}

}  // namespace ninefold

/*
 * Counts the completions of a prefix by formula, and lists its short extensions depth first, so
 * that the tasks come out already in byte order.
 */
#include "solver/solve_tasks.h"

#include "arithmetic/expression_shape.h"
#include "solver/walk_order.h"

namespace ninefold {
namespace {

constexpr std::size_t taskExtension = 3;

void extend(const std::string& prefix, std::size_t length, std::vector<std::string>& tasks) {
  if (prefix.size() == length) {
    tasks.push_back(prefix);
    return;
  }
  if (prefix.size() % 2 == 1) {
    for (const char* sign = signsInWalkOrder; *sign; ++sign) extend(prefix + *sign, length, tasks);
    return;
  }
  for (char digit = '1'; digit <= '9'; ++digit) {
    bool used = false;
    for (std::size_t i = 0; i < prefix.size(); i += 2) used |= prefix[i] == digit;
    if (!used) extend(prefix + digit, length, tasks);
  }
}

}  // namespace

std::uint64_t expressionsUnder(std::string_view prefix) {
  // Digits sit at even positions, so an odd length holds one digit more than signs; hence the
  // rounding up.
  const std::size_t digitsLeft = digitCount - (prefix.size() + 1) / 2;
  const std::size_t signsLeft = signCount - prefix.size() / 2;
  // Four choices per sign left, times the orderings of the digits left: "1/3-7*8*" leaves 4 signs
  // and 5 digits, 256 * 120 = 30720.
  std::uint64_t count = std::uint64_t{1} << (2 * signsLeft);
  for (std::size_t i = 2; i <= digitsLeft; ++i) count *= i;
  return count;
}

std::vector<std::string> tasksUnder(std::string_view prefix) {
  std::vector<std::string> tasks;
  // Capped, so a complete expression yields itself as the only task.
  const std::size_t length = std::min(prefix.size() + taskExtension, expressionLength);
  extend(std::string(prefix), length, tasks);
  return tasks;
}

}  // namespace ninefold

/*
 * Folds an expression over text slots, operands at even places and signs at odd ones, writing each
 * result back as text before it is read again.
 */
#include "test_support/naive_evaluator.h"

#include <vector>

#include "test_support/reference_number_text.h"

namespace ninefold {

std::string naiveEvaluate(std::string_view expression) {
  std::vector<std::string> slots;
  for (char c : expression) slots.emplace_back(1, c);
  // One pass per sign, left to right, so 8/2*4 folds 2*4 first and gives 1.
  for (const char* sign : {"*", "/", "-", "+"}) {
    for (std::size_t k = 1; k + 1 < slots.size();) {
      if (slots[k] != sign) {
        k += 2;
        continue;
      }
      // Storing through volatile forces rounding to double before the long double arithmetic.
      volatile double left = static_cast<double>(reference::parseNumber(slots[k - 1]));
      volatile double right = static_cast<double>(reference::parseNumber(slots[k + 1]));
      const long double l = left, r = right;
      const long double value = *sign == '*'   ? l * r
                                : *sign == '/' ? l / r
                                : *sign == '-' ? l - r
                                               : l + r;
      slots[k - 1] = reference::formatNumber(value);
      // The next sign moves into place k, so k stays.
      slots.erase(slots.begin() + static_cast<long>(k), slots.begin() + static_cast<long>(k) + 2);
    }
  }
  return slots.front();
}

}  // namespace ninefold

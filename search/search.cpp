#include "search/search.h"

#include <algorithm>

namespace ninefold {
namespace {

constexpr std::array<char, 4> signBySignRoll{'+', '-', '/', '*'};

}  // namespace

Search::Search(SearchDisplays& displays, TimeOfDaySource& timeOfDay, RandomSource& random)
    : displays_(displays), timeOfDay_(timeOfDay), random_(random) {}

void Search::runTick() {
  advanceClock();
  runAttempt();
}

void Search::advanceClock() {
  if (clock.advanceClock(timeOfDay_.timeOfDayText())) {
    displays_.setElapsedText(clock.elapsedText());
  }
}

void Search::runAttempt() {
  // Cleared whatever attemptPhase says: an attempt cut short by a failure
  // would otherwise leave all nine digits marked and the next draw could
  // never end.
  usedDigits.fill(0);
  attemptPhase = true;
  displays_.setListColour(listNormalColour);
  random_.reseed();

  // Only the final texts of an attempt are ever seen (the window repaints
  // after the tick), so each display is written once.
  const Expression expression = drawExpression();
  const std::string_view expressionText(expression.data(), expression.size());
  displays_.setExpressionText(expressionText);
  displays_.setAttemptsText(std::to_string(attemptsCount));

  evaluator.loadExpression(expressionText);
  evaluator.evaluateSlots();
  if (evaluator.result() == displays_.targetText()) {
    recordHit(expressionText);
  } else {
    attemptPhase = false;
  }
}

Search::Expression Search::drawExpression() {
  Expression expression{};
  for (int k = 1; k <= 9; ++k) {
    digit = drawUnusedDigit();
    usedDigits[k] = digit;
    expression[2 * (k - 1)] = static_cast<char>('0' + digit);
    if (k < 9) {
      signRoll = random_.draw(4);
      sign = signBySignRoll[signRoll];
      expression[2 * k - 1] = sign;
    }
    ++attemptsCount;  // the count goes up by one for every digit placed
  }
  return expression;
}

// A digit already placed is thrown away and drawn again, from the same
// sequence, so the nine digits come out in a uniformly random order.
int Search::drawUnusedDigit() {
  int candidate;
  do {
    digitRoll = random_.draw(9);
    candidate = digitRoll + 1;
  } while (isUsed(candidate));
  return candidate;
}

bool Search::isUsed(int candidate) const {
  return std::find(usedDigits.begin() + 1, usedDigits.end(), candidate) != usedDigits.end();
}

void Search::recordHit(std::string_view expression) {
  displays_.setListColour(listHitColour);
  std::string line(expression);
  line.append(hitSeparator).append(clock.elapsedText());
  displays_.addListLine(line);
  attemptPhase = false;
  ++hitsCount;
  displays_.setHitsText(std::to_string(hitsCount));
}

}  // namespace ninefold

// ninefold-eval's reading of its input under arbitrary bytes: the line
// reader, fed in chunks whose sizes the input picks, and the expression
// check on every line.
//  - The lines are those of the input split at LF, each without a CR at
//    its end, the last one too when the input does not end with LF: each
//    line's length is its whole length, and its text its start (a line
//    longer than the reader keeps is only counted).
//  - The quick check and the one that says why agree on every line.
//  - A well-formed line evaluates to a number text that reads back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/evaluator.h"
#include "arithmetic/expression_check.h"
#include "arithmetic/number_text.h"
#include "arithmetic/x87_precision.h"
#include "fuzz/fuzz_input.h"
#include "tools/line_reader.h"

namespace {

using namespace ninefold;

void check(bool holds, const char* what) { fuzz::checkProperty("expression lines", holds, what); }

// The lines a plain split gives: at each LF, a CR before it dropped; a
// last line without LF too, unless it is empty.
std::vector<std::string_view> splitLines(std::string_view stream) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = stream.find('\n');
    std::string_view line = stream.substr(0, end);
    if (end == std::string_view::npos && line.empty()) break;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    stream.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ensureExtendedPrecision();
  fuzz::FuzzInput input(data, size);
  const std::size_t chunk = 1 + input.byte() % 64;
  const std::string_view stream = input.rest();
  const std::vector<std::string_view> expected = splitLines(stream);

  Evaluator evaluator;
  std::size_t lines = 0;
  LineReader reader(expressionLength, [&](std::string_view text, std::uint64_t length) {
    check(lines < expected.size(), "more lines than the input has");
    const std::string_view line = expected[lines++];
    check(length == line.size(), "a line's length is not its own");
    check(line.substr(0, text.size()) == text, "a line's text is not its start");
    check(text.size() == length || text.size() > expressionLength, "a short line was cut");
    if (text.size() != length) return;
    const bool quick = isExpression(text);
    check(quick == !expressionFault(text).has_value(), "the two checks disagree");
    if (!quick) return;
    evaluator.loadExpression(text);
    evaluator.evaluateSlots();
    const std::string result(evaluator.result());
    check(!result.empty() && formatNumber(parseNumber(result)) == result,
          "a result is no number text");
  });
  for (std::size_t at = 0; at < stream.size(); at += chunk) reader.feed(stream.substr(at, chunk));
  reader.finish();
  check(lines == expected.size(), "fewer lines than the input has");
  return 0;
}

#include "tools/solve_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "search/decimal_separator.h"
#include "search/expression_check.h"
#include "search/quoted_text.h"

namespace ninefold {

const char solveUsage[] =
    "usage: ninefold-solve [options] TARGET\n"
    "       ninefold-solve [options] --integers\n"
    "\n"
    "Visits every expression of the search's space (the digits 1 to 9, each once,\n"
    "joined by + - / *: 23,781,703,680 of them) with the evaluator's arithmetic and\n"
    "tells how many have exactly the result text TARGET, the chance per attempt and\n"
    "the expected time to the first hit.\n"
    "\n"
    "  --list           also write every matching expression, one per line, on\n"
    "                   standard output, in byte order (digits increasing, signs in\n"
    "                   the order * + - /); the summary then goes to standard error\n"
    "  --integers       tally the results whose text is a whole number: \"value<TAB>count\"\n"
    "                   per whole number in increasing order on standard output, then\n"
    "                   a summary on standard error\n"
    "  --prefix TEXT    only the expressions that begin with TEXT (e.g. 9*8)\n"
    "  --separator C    the decimal separator of the texts (default .)\n"
    "  --threads N      worker threads (default: one per core); the output is the\n"
    "                   same for every N\n"
    "  --rate R         attempts per second for the expected time (default 100)\n"
    "  --quiet          no progress display and no summary; a TARGET run writes\n"
    "                   only the count\n"
    "  --help           this text\n"
    "\n"
    "Options take their value as the next argument or after \"=\". Exit status: 0 for\n"
    "an answer (a count of 0 included), 2 for a usage error, 3 when the output\n"
    "cannot be written, 130 when interrupted (Ctrl+C).\n";

namespace {

std::optional<unsigned> threadCount(std::string_view text) {
  constexpr unsigned most = 256;
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  const unsigned count = static_cast<unsigned>(std::stoul(std::string(text)));
  if (count < 1 || count > most) return std::nullopt;
  return count;
}

std::optional<double> attemptRate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double rate = std::strtod(text.c_str(), &end);
  if (*end != '\0' || errno != 0 || !std::isfinite(rate) || !(rate > 0)) return std::nullopt;
  return rate;
}

// Applies one option and its value; returns the usage error, if any.
std::optional<std::string> applyOption(std::string_view name, const std::string& value,
                                       SolveOptions& options) {
  if (name == "--prefix") {
    if (auto fault = prefixFault(value)) {
      return "no expression begins with " + quotedText(value) + ": " + *fault;
    }
    options.prefix = value;
  } else if (name == "--separator") {
    if (auto fault = decimalSeparatorFault(value)) return *fault;
    options.separator = value[0];
  } else if (name == "--threads") {
    const auto count = threadCount(value);
    if (!count) return "--threads takes a whole number from 1 to 256, not " + quotedText(value);
    options.threads = *count;
  } else {  // --rate
    const auto rate = attemptRate(value);
    if (!rate)
      return "--rate takes a positive number of attempts per second, not " + quotedText(value);
    options.rate = *rate;
  }
  return std::nullopt;
}

bool takesValue(std::string_view name) {
  return name == "--prefix" || name == "--separator" || name == "--threads" || name == "--rate";
}

}  // namespace

ParsedSolveOptions parseSolveOptions(int argc, const char* const* argv) {
  ParsedSolveOptions parsed;
  SolveOptions& options = parsed.options;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A target such as "-27" is no option: options begin with two dashes.
    if (optionsEnded || argument.size() < 2 || argument.substr(0, 2) != "--") {
      if (argument == "-h") {
        parsed.help = true;
        continue;
      }
      if (options.target)
        return fail("one TARGET only (" + quotedText(*options.target) + " came first)");
      options.target = std::string(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (name == "--help" && equals == argument.npos) {
      parsed.help = true;
    } else if (name == "--list" && equals == argument.npos) {
      options.list = true;
    } else if (name == "--integers" && equals == argument.npos) {
      options.integers = true;
    } else if (name == "--quiet" && equals == argument.npos) {
      options.quiet = true;
    } else if (takesValue(name)) {
      std::string value;
      if (equals != argument.npos) {
        value = std::string(argument.substr(equals + 1));
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return fail(std::string(name) + " needs a value");
      }
      if (auto error = applyOption(name, value, options)) return fail(*error);
    } else {
      return fail("unknown option " + quotedText(argument));
    }
  }
  if (parsed.help) return parsed;
  if (options.integers && options.target) return fail("--integers takes no TARGET");
  if (options.integers && options.list) return fail("--list and --integers cannot go together");
  if (!options.integers && !options.target) return fail("a TARGET is needed, or --integers");
  return parsed;
}

}  // namespace ninefold

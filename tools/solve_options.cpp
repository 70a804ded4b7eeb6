/*
 * Reads the arguments of ninefold-solve into a ParsedSolveOptions and builds the help text from
 * the same table of option rows. The rows' setters refer to one ParsedSolveOptions and write into
 * it while parseCommandLine() runs, each judging at most its own value. What several options mean
 * together is checked after that, since they may come in any order. The X of --nearest is
 * converted last, because it is read with the decimal separator in force. The first fault found
 * ends the work and is handed back in `error`.
 */
#include "tools/solve_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "arithmetic/decimal_separator.h"
#include "arithmetic/expression_check.h"
#include "arithmetic/quoted_text.h"
#include "tools/command_line.h"

namespace ninefold {

namespace {

constexpr unsigned mostThreads = SolveOptions::mostThreads;
// The header's bound is a std::size_t, while countUpTo() takes an unsigned; 1000 fits either.
constexpr unsigned mostNearestValues = SolveOptions::mostNearestValues;

// A count from 1 to `most`, written in decimal digits and nothing else.
std::optional<unsigned> countUpTo(unsigned most, std::string_view text) {
  // The length is tested before std::stoul runs, so that no argument, however long, can overflow
  // it: with a bound of 256 at most three digits pass, so at most 999. Leading zeros count towards
  // the length: "007" is 7, but "0007" is refused. Signs and spaces, which std::stoul would
  // accept, fail the digit test.
  if (text.empty() || text.size() > std::to_string(most).size() ||
      text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  const auto count = static_cast<unsigned>(std::stoul(std::string(text)));
  // Catches what has the right length but not the right size: with a bound of 256, both "0" and
  // "300" get this far.
  if (count < 1 || count > most) return std::nullopt;
  return count;
}

std::string countFault(const char* option, unsigned most, const std::string& text) {
  return std::string(option) + " takes a whole number from 1 to " + std::to_string(most) +
         ", not " + quotedText(text);
}

// The decimal exponents of the numbers --nearest takes: 0.digits × 10^e for
// e in this range, from 1E-100001 up to but not including 1E100000 (beyond
// every extended value both ways; a difference from a larger one would
// take more digits than anyone reads).
constexpr std::int64_t nearestExponentLimit = 100000;

std::optional<double> attemptRate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would make a good number look bad.
  errno = 0;
  const double rate = std::strtod(text.c_str(), &end);
  // The whole text has to be used up: "100x" leaves `end` at the x, and a text without a number
  // leaves it at the first character. "1e999" is refused as out of range, while "inf" and "nan"
  // are read without an error and need the isfinite test. Zero and negative rates fail the last
  // one.
  if (*end != '\0' || errno != 0 || !std::isfinite(rate) || !(rate > 0)) return std::nullopt;
  return rate;
}

// The options, in the order of the help; each row sets its part of `parsed`.
std::vector<OptionRow> solveOptionRows(ParsedSolveOptions& parsed) {
  // The setters keep references to this object and to `parsed`, so the caller's ParsedSolveOptions
  // has to stay alive and in place for as long as the rows are used.
  SolveOptions& options = parsed.options;
  return {
      {"--list", "",
       "also write every matching expression, one per line, on\n"
       "standard output, in byte order (digits increasing, signs in\n"
       "the order * + - /); the summary then goes to standard error",
       setsFlag(options.list)},
      {"--targets", "FILE",
       "the targets of FILE (\"-\": standard input), one a line, each\n"
       "answered as a TARGET as it comes; lines that can be no target\n"
       "are named and skipped; may be given again for more files",
       [&options](const std::string& value) -> UsageFault {
         // Appended, not replaced, so repeated options keep their files in the order given.
         options.targetsFiles.push_back(value);
         return std::nullopt;
       },
       false, true},
      {"--integers", "",
       "tally the results whose text is a whole number: a line\n"
       "\"value<TAB>count\" per whole number in increasing order on\n"
       "standard output, then a summary on standard error",
       setsFlag(options.integers)},
      {"--nearest", "X",
       "instead of a TARGET: the result values nearest to the\n"
       "number X (3.14159265358979323846, 1.5E-7: exactly as\n"
       "written), a line each: its number text, its difference\n"
       "from X, how many expressions give exactly that value,\n"
       "and the first of them (with --list, all of them)",
       [&options](const std::string& value) -> UsageFault {
         // Any text is taken here, even one that is no number; parseSolveOptions() judges it after
         // the reading.
         options.nearestText = value;
         return std::nullopt;
       }},
      {"--count", "K",
       "how many values --nearest finds (default " +
           std::to_string(SolveOptions::defaultNearestCount) + ", at most " +
           std::to_string(mostNearestValues) + ")",
       [&options](const std::string& value) -> UsageFault {
         const auto count = countUpTo(mostNearestValues, value);
         if (!count) return countFault("--count", mostNearestValues, value);
         // Set only when the option was given: parseSolveOptions() needs to tell a --count without
         // --nearest from the default, which nearestCount() fills in.
         options.count = count;
         return std::nullopt;
       }},
      {"--prefix", "TEXT", "only the expressions that begin with TEXT (e.g. 9*8)",
       [&options](const std::string& value) -> UsageFault {
         if (auto fault = prefixFault(value)) {
           return "no expression begins with " + quotedText(value) + ": " + *fault;
         }
         // Stored only once the check has passed, so a refused prefix leaves the earlier value as
         // it was.
         options.prefix = value;
         return std::nullopt;
       }},
      {"--separator", "C",
       std::string("the decimal separator of the texts (default ") + fallbackDecimalSeparator + ")",
       [&options](const std::string& value) -> UsageFault {
         if (auto fault = decimalSeparatorFault(value)) return *fault;
         // One char is all that is kept, so the check has to come first: value[0] alone would
         // silently cut a longer text.
         options.separator = value[0];
         return std::nullopt;
       }},
      {"--threads", "N",
       "worker threads (default: one per core); the output is the\n"
       "same for every N",
       [&options](const std::string& value) -> UsageFault {
         const auto count = countUpTo(mostThreads, value);
         if (!count) return countFault("--threads", mostThreads, value);
         // 0 stands for one thread per core and is reached only by leaving the option out, as
         // countUpTo() starts at 1 and "--threads 0" is a fault.
         options.threads = *count;
         return std::nullopt;
       }},
      {"--rate", "R",
       "attempts per second for the expected time (default " +
           std::to_string(SolveOptions::defaultRate) + ")",
       [&options](const std::string& value) -> UsageFault {
         const auto rate = attemptRate(value);
         if (!rate) {
           return "--rate takes a positive number of attempts per second, not " + quotedText(value);
         }
         options.rate = *rate;
         return std::nullopt;
       }},
      {"--walk", "",
       "visit every expression, as --list and a --prefix longer\n"
       "than one digit always do, where the value classes would\n"
       "answer at once; the answers are the same",
       setsFlag(options.walk)},
      {"--quiet", "",
       "no progress display and no summary; a TARGET run writes\n"
       "only the count, a line each (\"-\" for a line of --targets\n"
       "that can be no target)",
       setsFlag(options.quiet)},
      {"--format", "FORMAT",
       "text (the default: sentences) or tsv: a table for scripts,\n"
       "a header line, then a row a target, value or whole number,\n"
       "tab-separated, plain numbers (docs/tools.md has the columns)",
       [&options](const std::string& value) -> UsageFault {
         // The names are matched exactly, so "TSV" is a fault and not another way to write "tsv".
         if (value == "text") {
           options.format = SolveOptions::Format::text;
         } else if (value == "tsv") {
           options.format = SolveOptions::Format::tsv;
         } else {
           return "--format is text or tsv, not " + quotedText(value);
         }
         return std::nullopt;
       }},
      {"--version", "", "the version, and nothing else", setsFlag(parsed.version)},
      {"--help", "", "this text", setsFlag(parsed.help)},
      {"-h", "", "", setsFlag(parsed.help), true},
  };
}

// A target such as "-27" is no option: options begin with two dashes.
CommandLineRules solveRules(const std::vector<OptionRow>& rows, ParsedSolveOptions& parsed) {
  CommandLineRules rules;
  rules.options = rows;
  rules.optionStart = "--";
  // Lets a target begin with two dashes: after "--", an argument such as "--5" is an operand.
  rules.doubleDashEndsOptions = true;
  // Operands are collected without judging them; whether a TARGET may stand beside the other
  // options is settled in parseSolveOptions(). The lambda holds `parsed` by reference, so the
  // rules must not be used after it is gone.
  rules.operand = [&parsed](std::string_view operand) -> UsageFault {
    parsed.options.targets.emplace_back(operand);
    return std::nullopt;
  };
  return rules;
}

}  // namespace

// The rows need an object for their setters to refer to, so they get one that is dropped at the
// end; no arguments are read here. The rows and rules are those of parseSolveOptions(), so an
// option added to the table appears in the help as well.
std::string solveUsage() {
  ParsedSolveOptions unused;
  const std::vector<OptionRow> rows = solveOptionRows(unused);
  return "usage: ninefold-solve [options] TARGET...\n"
         "       ninefold-solve [options] --targets FILE\n"
         "       ninefold-solve [options] --integers\n"
         "       ninefold-solve [options] --nearest X\n"
         "\n"
         "Tells of the expressions of the search's space (the digits 1 to 9, each once,\n"
         "joined by + - / *: 23,781,703,680 of them), in the evaluator's arithmetic, how\n"
         "many have exactly the result text TARGET, the chance per attempt and the\n"
         "expected time to the first hit; or finds the values nearest to X. Answers come\n"
         "from the values' classes: a target or the values nearest to X in about a second\n"
         "at most, a thousand targets or the whole-number tally (--integers) in a few\n"
         "seconds; --list and a --prefix longer than one digit visit every expression.\n"
         "\n" +
         optionsHelp(solveRules(rows, unused)) +
         "\n"
         "Options take their value as the next argument or after \"=\". Exit status: 0 for\n"
         "an answer (a count of 0 included), 1 when a line of --targets can be no target\n"
         "or a FILE cannot be read or holds no line, 2 for a usage error, 3 when the\n"
         "output cannot be written, 130 when interrupted (Ctrl+C).\n";
}

// Works in three stages: the reading by the table, the rules on combinations, then the conversion
// of --nearest. On a fault the options come back as far as they were set, so a caller has to look
// at `error` before using them.
ParsedSolveOptions parseSolveOptions(std::span<const CommandArgument> arguments) {
  ParsedSolveOptions parsed;
  const std::vector<OptionRow> rows = solveOptionRows(parsed);
  if (auto fault = parseCommandLine(solveRules(rows, parsed), arguments)) {
    parsed.error = std::move(fault);
    return parsed;
  }
  const SolveOptions& options = parsed.options;
  // Returns a copy of the whole result, so that each check below can be a single return statement.
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  // Comes before the combination rules, so that --help alone is not told that a TARGET is needed.
  // A fault met during the reading has already returned above.
  if (parsed.help || parsed.version) return parsed;
  // Given is what counts, not what was given: "--nearest=" with an empty text is still a --nearest
  // run. In the same way a --targets FILE counts as targets below without being opened.
  const bool nearest = options.nearestText.has_value();
  const bool targets = !options.targets.empty() || !options.targetsFiles.empty();
  if (options.integers && targets) return fail("--integers takes no TARGET");
  if (options.integers && options.list) return fail("--list and --integers cannot go together");
  if (nearest && targets) return fail("--nearest takes no TARGET");
  // A --targets file is refused whatever number of lines it holds. No target at all passes this
  // test, since --list may go with --nearest; --list on its own is caught by the last of these
  // checks.
  if (options.list && (options.targets.size() > 1 || !options.targetsFiles.empty())) {
    return fail("--list takes one TARGET");
  }
  if (nearest && options.integers) return fail("--nearest and --integers cannot go together");
  if (!nearest && options.count) return fail("--count goes with --nearest");
  // With the checks above, exactly one of the three kinds of run is left from here on: targets,
  // --integers or --nearest.
  if (!options.integers && !targets && !nearest) {
    return fail("a TARGET is needed, or --targets FILE, --integers or --nearest X");
  }
  if (nearest) {
    // Read once every option is known: the separator may come after it.
    const std::string& text = *options.nearestText;
    parsed.options.nearestX = readWrittenNumber(text, options.separator);
    if (!parsed.options.nearestX) {
      return fail("--nearest takes a decimal number such as 3.14159, -0.5 or 1.5E-7, with '" +
                  std::string(1, options.separator) + "' as its decimal separator, not " +
                  quotedText(text));
    }
    const std::int64_t exponent = parsed.options.nearestX->digits.exponent;
    // The exponent belongs to the form 0.digits, so it is one more than in the usual notation:
    // 1E-100001 is 0.1 × 10^-100000 and just passes, 9.99E99999 is 0.999 × 10^100000 and passes
    // too, and 1E100000 is 0.1 × 10^100001 and is refused.
    if (exponent > nearestExponentLimit || exponent < -nearestExponentLimit) {
      return fail(
          "--nearest takes 0 and numbers at least 1E-100001 and below 1E100000 in "
          "size, not " +
          quotedText(text));
    }
  }
  return parsed;
}

}  // namespace ninefold

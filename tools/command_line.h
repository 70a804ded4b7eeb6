#pragma once
// The command lines of ninefold-eval and ninefold-solve: one table of
// options per tool, each row its name, its value, its line of help and
// what it does, read by one parser; and the exit statuses of both tools.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ninefold {

// How the tools end.
enum ExitStatus : int {
  exitSuccess = 0,         // an answer, or every line evaluated
  exitMalformedLines = 1,  // some lines were no expressions (ninefold-eval) or no targets
                           // (ninefold-solve --targets), or an input file could not be read
  exitUsage = 2,           // the command line was not understood
  exitStreamFailure = 3,   // standard input or output failed
  exitInterrupted = 130,   // ninefold-solve: Ctrl+C
};

// A usage error, said as the tool says it; empty when all is well.
using UsageFault = std::optional<std::string>;

struct OptionRow {
  std::string_view name;   // "--separator"
  std::string_view value;  // what the help calls its value ("C"); empty for a flag
  std::string help;        // its help, lines after the first starting with "\n"
  // Takes the value (empty for a flag) into the tool's options.
  std::function<UsageFault(const std::string& value)> apply;
  bool hidden = false;  // understood, but not listed in the help
  // An option with a value may be given once, unless it takes them all.
  bool repeatable = false;
};

// The `apply` of an option without a value: sets its flag.
inline std::function<UsageFault(const std::string&)> setsFlag(bool& flag) {
  return [&flag](const std::string&) -> UsageFault {
    flag = true;
    return std::nullopt;
  };
}

struct CommandLineRules {
  std::span<const OptionRow> options;
  // Arguments that begin with this are options ("-" or "--"); any other is
  // an operand. Options take their value as the next argument or after "=".
  std::string_view optionStart = "-";
  // "--" ends the options: every argument after it is an operand.
  bool doubleDashEndsOptions = false;
  // Takes an operand; none set: an operand is a usage error.
  std::function<UsageFault(std::string_view operand)> operand;
  // Whether the help shows each option with a value spelled both ways
  // ("--separator C, --separator=C"), and where the help lines start.
  bool helpShowsBothSpellings = false;
  std::size_t helpColumn = 19;
};

// One argument as the tool reads it: its bytes, and whether they are the
// text that was typed. Natively they always are. On Windows an argument
// with a character that the system's code page lacks comes as its UTF-8
// bytes, never as a look-alike that the code page has, and is marked:
// as an operand (a target) it is a text that nothing is written as, as an
// option's value it is a usage error.
struct CommandArgument {
  std::string bytes;
  bool exact = true;
};

// The arguments after the program's name, all of them exact.
std::vector<CommandArgument> argumentsOf(int argc, const char* const* argv);

// Reads the arguments by the rules; stops at the first usage error and
// returns it.
UsageFault parseCommandLine(const CommandLineRules& rules,
                            std::span<const CommandArgument> arguments);
// The same for argv[1] to argv[argc - 1].
UsageFault parseCommandLine(const CommandLineRules& rules, int argc, const char* const* argv);

// The options' part of the help: one line or more per listed option.
std::string optionsHelp(const CommandLineRules& rules);

}  // namespace ninefold

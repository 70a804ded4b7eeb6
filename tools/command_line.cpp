/*
 * Parses arguments from left to right against a table of option rows, handing an option's value to
 * its row's apply and operands to the rules' own handler. An empty UsageFault means success; the
 * first fault ends the parse, and whatever earlier arguments applied stays applied. The help text
 * is built from the same rows.
 */
#include "tools/command_line.h"

#include <algorithm>

#include "arithmetic/quoted_text.h"

namespace ninefold {
namespace {

const OptionRow* rowNamed(const CommandLineRules& rules, std::string_view name) {
  const auto row = std::find_if(rules.options.begin(), rules.options.end(),
                                [&](const OptionRow& option) { return option.name == name; });
  return row == rules.options.end() ? nullptr : &*row;
}

// The prefix alone is enough, so a mistyped option is reported as unknown instead of passing for
// an operand. A row whose name lacks the prefix matches only as a whole argument, not as
// name=value.
bool isOption(const CommandLineRules& rules, std::string_view argument) {
  return argument.starts_with(rules.optionStart) || rowNamed(rules, argument) != nullptr;
}

UsageFault takeOperand(const CommandLineRules& rules, std::string_view argument) {
  if (!rules.operand) return "unexpected argument " + quotedText(argument);
  return rules.operand(argument);
}

}  // namespace

std::vector<CommandArgument> argumentsOf(int argc, const char* const* argv) {
  std::vector<CommandArgument> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back({argv[i]});
  return arguments;
}

UsageFault parseCommandLine(const CommandLineRules& rules,
                            std::span<const CommandArgument> arguments) {
  bool optionsEnded = false;
  std::vector<const OptionRow*> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i].bytes;
    if (optionsEnded || !isOption(rules, argument)) {
      if (auto fault = takeOperand(rules, argument)) return fault;
      continue;
    }
    if (rules.doubleDashEndsOptions && argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const OptionRow* row = rowNamed(rules, argument.substr(0, equals));
    // A flag given a value is no option of ours.
    if (!row || (row->value.empty() && equals != argument.npos)) {
      return "unknown option " + quotedText(argument);
    }
    // A second value would silently replace the first.
    if (!row->value.empty() && !row->repeatable) {
      // Rows are compared by address, so both spellings count together: --name 1 followed by
      // --name=2 is a repeat.
      if (std::find(given.begin(), given.end(), row) != given.end()) {
        return std::string(row->name) + " is given more than once";
      }
      given.push_back(row);
    }
    std::string value;
    bool exact = arguments[i].exact;
    if (equals != argument.npos) {
      // Cut at the first '=', so the value may be empty or hold more of them: --a=b=c gives b=c.
      value = std::string(argument.substr(equals + 1));
    } else if (!row->value.empty()) {
      if (i + 1 == arguments.size()) return std::string(row->name) + " needs a value";
      // The next argument is taken whatever it looks like, even -- or another option's name, and
      // its own exact flag replaces the name's.
      value = arguments[++i].bytes;
      exact = arguments[i].exact;
    }
    // A row's name is plain ASCII: what did not convert is in the value.
    if (!exact) {
      return std::string(row->name) + ": " + quotedText(value) +
             " holds a character that the system's code page lacks";
    }
    if (auto fault = row->apply(value)) return fault;
  }
  return std::nullopt;
}

UsageFault parseCommandLine(const CommandLineRules& rules, int argc, const char* const* argv) {
  return parseCommandLine(rules, argumentsOf(argc, argv));
}

std::string optionsHelp(const CommandLineRules& rules) {
  std::string help;
  for (const OptionRow& row : rules.options) {
    if (row.hidden) continue;
    std::string spelled(row.name);
    if (!row.value.empty()) {
      spelled += " " + std::string(row.value);
      if (rules.helpShowsBothSpellings) {
        spelled += ", " + std::string(row.name) + "=" + std::string(row.value);
      }
    }
    std::string line = "  " + spelled;
    // Help begins at helpColumn, or one space after a spelling too long for that.
    line.resize(std::max(rules.helpColumn, line.size() + 1), ' ');
    for (const char c : row.help) {
      line.push_back(c);
      // Indents the continuation line to the same column.
      if (c == '\n') line.append(rules.helpColumn, ' ');
    }
    help += line + "\n";
  }
  return help;
}

}  // namespace ninefold

/*
 * Tests the reading of command lines and the layout of the help through a table of three options:
 * a flag, one with a value and a hidden one. The setters record what they are given in a Taken,
 * which the tests compare with what they expect, along with the fault returned. Two sets of rules
 * are used, with operands and without, because they treat a leading dash differently.
 */
#include "tools/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ninefold {
namespace {

// What a command line set, through a small table of each kind of option.
struct Taken {
  bool flag = false;
  bool hidden = false;
  // A marker that no case passes as a value, so that the empty value of "--value=" can be told
  // from no value at all.
  std::string value = "(unset)";
  std::vector<std::string> operands;
};

// The setters write into `taken` by reference, so it has to outlive the rows; the tests declare it
// first for that reason.
std::vector<OptionRow> rowsFor(Taken& taken) {
  return {
      {"--flag", "", "a flag",
       [&taken](const std::string&) -> UsageFault {
         taken.flag = true;
         return std::nullopt;
       }},
      {"--value", "V", "takes a value,\nsaid on two lines",
       [&taken](const std::string& value) -> UsageFault {
         // Refuses before storing, so that a case with a fault can also expect the value to be
         // still "(unset)".
         if (value == "bad") return "--value: 'bad' is no good";
         taken.value = value;
         return std::nullopt;
       }},
      {"-h", "", "",
       [&taken](const std::string&) -> UsageFault {
         taken.hidden = true;
         return std::nullopt;
       },
       true},
  };
}

// ninefold-solve's kind: options begin with "--", "--" ends them, other
// arguments are operands. ninefold-eval's kind: everything that begins
// with "-" is an option, and there are no operands.
CommandLineRules rulesFor(const std::vector<OptionRow>& rows, Taken& taken, bool operands) {
  CommandLineRules rules;
  rules.options = rows;
  // Without operands the defaults of CommandLineRules stay in force, and the last three cases of
  // the first test pin them down: "extra" is unexpected, and both "-x" and "--" are unknown
  // options.
  if (operands) {
    rules.optionStart = "--";
    rules.doubleDashEndsOptions = true;
    rules.operand = [&taken](std::string_view operand) -> UsageFault {
      taken.operands.emplace_back(operand);
      return std::nullopt;
    };
  }
  return rules;
}

TEST(CommandLine, ReadsEachArgumentByTheTable) {
  struct Case {
    std::vector<const char*> arguments;
    bool operands;
    const char* fault;  // nullptr: understood
    bool flag;
    const char* value;
    std::vector<std::string> operandsTaken;
    // Names the case when an expectation fails.
    const char* rule;
  };
  const Case cases[] = {
      {{"--flag"}, true, nullptr, true, "(unset)", {}, "a flag"},
      {{"--value", "x"}, true, nullptr, false, "x", {}, "a value as the next argument"},
      {{"--value=x=y"}, true, nullptr, false, "x=y", {}, "a value after the first '='"},
      {{"--value="}, true, nullptr, false, "", {}, "an empty value after '='"},
      {{"--value"}, true, "--value needs a value", false, "(unset)", {}, "a value missing"},
      {{"--value", "bad"},
       true,
       "--value: 'bad' is no good",
       false,
       "(unset)",
       {},
       "the row's own fault"},
      {{"--flag=1"},
       true,
       "unknown option '--flag=1'",
       false,
       "(unset)",
       {},
       "a flag takes no value"},
      {{"--other", "--flag"},
       true,
       "unknown option '--other'",
       false,
       "(unset)",
       {},
       "the first fault ends the reading"},
      {{"-27", "--flag"},
       true,
       nullptr,
       true,
       "(unset)",
       {"-27"},
       "one dash begins no option of this kind"},
      {{"--", "--flag", "-h"},
       true,
       nullptr,
       false,
       "(unset)",
       {"--flag", "-h"},
       "'--' ends the options"},
      {{"extra"},
       false,
       "unexpected argument 'extra'",
       false,
       "(unset)",
       {},
       "no operands of this kind"},
      {{"-x"}, false, "unknown option '-x'", false, "(unset)", {}, "one dash begins an option"},
      {{"--"}, false, "unknown option '--'", false, "(unset)", {}, "'--' is no option here"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so that nothing set by one command line can satisfy the next.
    Taken taken;
    const std::vector<OptionRow> rows = rowsFor(taken);
    // The overload with a count and an array expects the program's name first. Were it not
    // skipped, "tool" would turn up among the operands.
    std::vector<const char*> argv = {"tool"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const UsageFault fault = parseCommandLine(rulesFor(rows, taken, c.operands),
                                              static_cast<int>(argv.size()), argv.data());
    if (c.fault) {
      EXPECT_EQ(fault, std::string(c.fault)) << c.rule;
    } else {
      EXPECT_EQ(fault, std::nullopt) << c.rule;
    }
    // Checked after a fault too: in "--other --flag" the flag has to stay unset, which shows that
    // the reading stopped at the first fault.
    EXPECT_EQ(taken.flag, c.flag) << c.rule;
    EXPECT_EQ(taken.value, c.value) << c.rule;
    EXPECT_EQ(taken.operands, c.operandsTaken) << c.rule;
  }
}

// What the Windows tools could not convert exactly (tools/tool_entry_win32.cpp)
// comes as UTF-8, marked: an operand takes it as it is, an option's value
// is refused, naming it; an option's name is no option of ours anyway.
TEST(CommandLine, RefusesAValueThatDidNotConvertAndPassesOnSuchAnOperand) {
  const std::string fullWidthNine = "\xef\xbc\x99";  // U+FF19
  struct Case {
    std::vector<CommandArgument> arguments;
    const char* fault;
  };
  // A `false` after the text marks an argument that did not convert exactly. The value is refused
  // both as the next argument and after "=", and the messages show its bytes as escapes.
  const Case cases[] = {
      {{{"--value"}, {fullWidthNine, false}},
       "--value: '\\xef\\xbc\\x99' holds a character that the system's code page lacks"},
      {{{"--value=" + fullWidthNine, false}},
       "--value: '\\xef\\xbc\\x99' holds a character that the system's code page lacks"},
      {{{"--v" + fullWidthNine, false}}, "unknown option '--v\\xef\\xbc\\x99'"},
      {{{fullWidthNine, false}, {"--value"}, {"9"}}, nullptr},
  };
  for (const Case& c : cases) {
    Taken taken;
    const std::vector<OptionRow> rows = rowsFor(taken);
    const UsageFault fault = parseCommandLine(rulesFor(rows, taken, true), c.arguments);
    if (c.fault) {
      EXPECT_EQ(fault, std::string(c.fault));
      // The setter would have stored this text, so "(unset)" shows that the refusal came before it
      // was called.
      EXPECT_EQ(taken.value, "(unset)");
    } else {
      EXPECT_EQ(fault, std::nullopt);
      // Written for the one case without a fault: the marked operand arrives with its bytes
      // unchanged, and the option after it is still read.
      EXPECT_EQ(taken.operands, std::vector<std::string>{fullWidthNine});
      EXPECT_EQ(taken.value, "9");
    }
  }
}

// These rules start options with "--", so "-h" could pass for an operand as "-27" does; the names
// in the table have to be tried first.
TEST(CommandLine, KnowsAHiddenOptionByItsName) {
  Taken taken;
  const std::vector<OptionRow> rows = rowsFor(taken);
  const char* argv[] = {"tool", "-h"};
  EXPECT_EQ(parseCommandLine(rulesFor(rows, taken, true), 2, argv), std::nullopt);
  EXPECT_TRUE(taken.hidden);
  EXPECT_TRUE(taken.operands.empty()) << "a row's name is an option whatever it begins with";
}

TEST(CommandLine, HelpListsTheShownRowsInColumns) {
  Taken taken;
  const std::vector<OptionRow> rows = rowsFor(taken);
  CommandLineRules rules = rulesFor(rows, taken, true);
  // The help text starts after this many characters: "  --value V" takes 11, which leaves one
  // space, and the second line of a help text is indented by the full 12. The hidden "-h" appears
  // in neither listing.
  rules.helpColumn = 12;
  EXPECT_EQ(optionsHelp(rules),
            "  --flag    a flag\n"
            "  --value V takes a value,\n"
            "            said on two lines\n");
  // Only an option with a value has a second spelling, so the line of --flag gains nothing but
  // padding. "  --value V, --value=V" takes 22 characters, hence the wider column of 24.
  rules.helpShowsBothSpellings = true;
  rules.helpColumn = 24;
  EXPECT_EQ(optionsHelp(rules),
            "  --flag                a flag\n"
            "  --value V, --value=V  takes a value,\n"
            "                        said on two lines\n");
}

}  // namespace
}  // namespace ninefold

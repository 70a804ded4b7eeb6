// ninefold-eval: reads one seventeen-character expression per line on
// standard input and writes the number text of its value per line on
// standard output, in order, as the program's evaluator computes it; with
// --steps, every fold on the way. Each read's lines are answered before
// the next read, so a terminal or a pipe that pauses is answered as it
// goes.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/decimal_separator.h"
#include "arithmetic/evaluator.h"
#include "arithmetic/exact_number.h"
#include "arithmetic/expression_check.h"
#include "arithmetic/quoted_text.h"
#include "arithmetic/x87_precision.h"
#include "tools/command_line.h"
#include "tools/input_chunks.h"
#include "tools/line_reader.h"
#include "tools/standard_output.h"
#include "tools/tool_entry.h"
#include "tools/tool_version.h"

namespace {

struct Options {
  char separator = ninefold::fallbackDecimalSeparator;
  bool steps = false;
  bool help = false;
  bool version = false;
};

ninefold::CommandLineRules evalRules(const std::vector<ninefold::OptionRow>& rows) {
  ninefold::CommandLineRules rules;
  rules.options = rows;
  rules.helpShowsBothSpellings = true;
  rules.helpColumn = 32;
  return rules;
}

std::vector<ninefold::OptionRow> evalOptionRows(Options& options) {
  using ninefold::setsFlag;
  using ninefold::UsageFault;
  return {
      {"--separator", "C",
       std::string("the decimal separator (default ") + ninefold::fallbackDecimalSeparator + ")",
       [&options](const std::string& value) -> UsageFault {
         if (auto fault = ninefold::decimalSeparatorFault(value)) return "--separator: " + *fault;
         options.separator = value[0];
         return std::nullopt;
       }},
      {"--steps", "",
       "after each expression, every fold in the\n"
       "evaluator's order: its pass, the operands'\n"
       "texts, the extended result (21 digits) and\n"
       "the text it becomes; then the result text",
       setsFlag(options.steps)},
      {"--help", "", "this text", setsFlag(options.help)},
      {"--version", "", "the version, and nothing else", setsFlag(options.version)},
      {"-h", "", "", setsFlag(options.help), true},
  };
}

std::string usageText() {
  Options unused;
  const std::vector<ninefold::OptionRow> rows = evalOptionRows(unused);
  return "usage: ninefold-eval [--separator C] [--steps] < expressions > values\n"
         "       ninefold-eval --help | --version\n"
         "\n"
         "Reads one seventeen-character expression per line (the digits 1 to 9,\n"
         "each once, joined by + - / *) and writes the number text of its value\n"
         "per line, as Ninefold's evaluator computes it.\n"
         "\n" +
         ninefold::optionsHelp(evalRules(rows)) +
         "\n"
         "Exit status: 0 all lines evaluated; 1 some lines were not expressions\n"
         "(each is named on standard error and skipped); 2 wrong usage; 3 standard\n"
         "input or output failed.\n";
}

int usageError(const std::string& message) {
  const std::string usage = usageText();
  std::fprintf(stderr, "ninefold-eval: %s\n%s", message.c_str(),
               usage.substr(0, usage.find('\n') + 1).c_str());
  return ninefold::exitUsage;
}

int streamError(const std::string& message) {
  std::fprintf(stderr, "ninefold-eval: %s\n", message.c_str());
  return ninefold::exitStreamFailure;
}

// The pass that folds each sign, by name.
const char* passName(char sign) {
  switch (sign) {
    case '*': return "multiplication";
    case '/': return "division";
    case '-': return "subtraction";
    default: return "addition";
  }
}

// "  division        1 / 6 = 0.166666666666666666671 -> 0.166666666666667":
// a name in a column of its own, then what it tells.
void appendStepLine(std::string& out, std::string_view name, std::string_view told) {
  constexpr std::size_t nameWidth = 16;
  std::string line = "  ";
  line += name;
  line.resize(std::max(line.size() + 1, nameWidth + 2), ' ');
  out.append(line).append(told).push_back('\n');
}

void appendStep(std::string& out, const ninefold::FoldStep& step, char separator) {
  appendStepLine(out, passName(step.sign),
                 step.left + ' ' + step.sign + ' ' + step.right + " = " +
                     ninefold::textWithDigits(step.result, 21, separator) + " -> " + step.text);
}

// Evaluates the lines and gathers their values for standard output; with
// steps, each expression, its folds and its result text.
class LineEvaluator {
 public:
  LineEvaluator(char separator, bool steps) : steps_(steps) {
    evaluator_.setDecimalSeparator(separator);
  }

  // A line without its line end; `length` counts all of its bytes, `text`
  // holds them when the line was short enough to keep.
  void line(std::string_view text, std::uint64_t length) {
    ++lineNumber_;
    if (length != text.size() || !ninefold::isExpression(text)) {
      const auto fault = length == text.size() ? ninefold::expressionFault(text)
                                               : ninefold::expressionLengthFault(length);
      std::fprintf(stderr, "ninefold-eval: line %llu: %s\n", lineNumber_, fault->c_str());
      failed_ = true;
      return;
    }
    evaluator_.loadExpression(text);
    if (!steps_) {
      evaluator_.evaluateSlots();
      output_.append(evaluator_.result()).push_back('\n');
      return;
    }
    output_.append(text).push_back('\n');
    evaluator_.evaluateSlots([&](const ninefold::FoldStep& step) {
      appendStep(output_, step, evaluator_.decimalSeparator());
    });
    appendStepLine(output_, "result", evaluator_.result());
  }

  // What has gathered so far; the caller writes it and clears it.
  std::string& output() { return output_; }
  bool failed() const { return failed_; }

 private:
  ninefold::Evaluator evaluator_;
  bool steps_;
  std::string output_;
  unsigned long long lineNumber_ = 0;
  bool failed_ = false;
};

int outputFailure(const ninefold::StandardOutput& output) {
  return streamError(std::string("cannot write standard output: ") +
                     std::strerror(output.errorNumber()));
}

// Hands on what the evaluator has gathered.
bool writeGathered(ninefold::StandardOutput& output, std::string& gathered) {
  const bool written = output.write(gathered);
  gathered.clear();
  return written;
}

// Each read's answers are written and flushed before the next read, which
// may wait: a read returns what has come, up to a chunk (a file's reads
// are whole chunks, so its output is written in large pieces all the same).
int evaluateStandardInput(const Options& options, ninefold::StandardOutput& output) {
  ninefold::InputChunks input("-");
  LineEvaluator evaluator(options.separator, options.steps);
  ninefold::LineReader reader(
      ninefold::expressionLength,
      [&](std::string_view text, std::uint64_t length) { evaluator.line(text, length); });
  static char chunk[1 << 16];
  std::size_t read;
  while ((read = input.read(chunk, sizeof chunk)) > 0) {
    reader.feed(std::string_view(chunk, read));
    if (!writeGathered(output, evaluator.output()) || !output.flush()) return outputFailure(output);
  }
  if (input.failure()) return streamError("cannot read standard input: " + *input.failure());
  reader.finish();
  if (!writeGathered(output, evaluator.output()) || !output.close()) return outputFailure(output);
  return evaluator.failed() ? ninefold::exitMalformedLines : ninefold::exitSuccess;
}

}  // namespace

int runTool(std::span<const ninefold::CommandArgument> arguments) {
  ninefold::ensureExtendedPrecision();
  Options options;
  const std::vector<ninefold::OptionRow> rows = evalOptionRows(options);
  if (const auto fault = ninefold::parseCommandLine(evalRules(rows), arguments)) {
    return usageError(*fault);
  }
  ninefold::StandardOutput output;
  if (options.help || options.version) {
    output.write(options.help ? usageText()
                              : "ninefold-eval " + std::string(ninefold::toolVersion) + "\n");
    return output.close() ? ninefold::exitSuccess : outputFailure(output);
  }
  return evaluateStandardInput(options, output);
}

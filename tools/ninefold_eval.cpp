// ninefold-eval: reads one seventeen-character expression per line on
// standard input and writes the number text of its value per line on
// standard output, in order, as the program's evaluator computes it.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "search/decimal_separator.h"
#include "search/evaluator.h"
#include "search/expression_check.h"
#include "search/quoted_text.h"
#include "search/x87_precision.h"
#include "tools/line_reader.h"
#include "tools/standard_output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::string_view usageText =
    "usage: ninefold-eval [--separator C] < expressions > values\n"
    "\n"
    "Reads one seventeen-character expression per line (the digits 1 to 9,\n"
    "each once, joined by + - / *) and writes the number text of its value\n"
    "per line, as Ninefold's evaluator computes it.\n"
    "\n"
    "  --separator C, --separator=C  the decimal separator (default '.')\n"
    "  --help                        this text\n"
    "\n"
    "Exit status: 0 all lines evaluated; 1 some lines were not expressions\n"
    "(each is named on standard error and skipped); 2 wrong usage; 3 standard\n"
    "input or output failed.\n";

enum ExitStatus { success = 0, malformedLines = 1, wrongUsage = 2, streamFailure = 3 };

int usageError(const std::string& message) {
  std::fprintf(stderr, "ninefold-eval: %s\n%.*s", message.c_str(),
               static_cast<int>(usageText.find('\n') + 1), usageText.data());
  return wrongUsage;
}

int streamError(const std::string& message) {
  std::fprintf(stderr, "ninefold-eval: %s\n", message.c_str());
  return streamFailure;
}

struct Options {
  char separator = '.';
  bool help = false;
};

// Empty when the arguments were understood, otherwise what is wrong.
std::string parseArguments(int argc, char** argv, Options& options) {
  constexpr std::string_view separatorOption = "--separator";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::string_view value;
    if (argument == "--help") {
      options.help = true;
      continue;
    } else if (argument == separatorOption) {
      if (i + 1 == argc) return "--separator needs a value";
      value = argv[++i];
    } else if (argument.starts_with(separatorOption) && argument[separatorOption.size()] == '=') {
      value = argument.substr(separatorOption.size() + 1);
    } else if (argument.starts_with("-")) {
      return "unknown option " + ninefold::quotedText(argument);
    } else {
      return "unexpected argument " + ninefold::quotedText(argument);
    }
    if (auto fault = ninefold::decimalSeparatorFault(value)) return "--separator: " + *fault;
    options.separator = value[0];
  }
  return {};
}

// Evaluates the lines and gathers their values for standard output.
class LineEvaluator {
 public:
  explicit LineEvaluator(char separator) { evaluator_.setDecimalSeparator(separator); }

  // A line without its line end; `length` counts all of its bytes, `text`
  // holds them when the line was short enough to keep.
  void line(std::string_view text, std::uint64_t length) {
    ++lineNumber_;
    const auto fault = length == text.size() ? ninefold::expressionFault(text)
                                             : ninefold::expressionLengthFault(length);
    if (fault) {
      std::fprintf(stderr, "line %llu: %s\n", lineNumber_, fault->c_str());
      failed_ = true;
      return;
    }
    evaluator_.loadExpression(text);
    evaluator_.evaluateSlots();
    output_.append(evaluator_.result()).push_back('\n');
  }

  // What has gathered so far; the caller writes it and clears it.
  std::string& output() { return output_; }
  bool failed() const { return failed_; }

 private:
  ninefold::Evaluator evaluator_;
  std::string output_;
  unsigned long long lineNumber_ = 0;
  bool failed_ = false;
};

// The input is read as bytes: on Windows a text-mode stream would end at
// the first Ctrl+Z and hide it from the line count.
void readInputAsBytes() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
}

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

int evaluateStandardInput(char separator, ninefold::StandardOutput& output) {
  readInputAsBytes();
  LineEvaluator evaluator(separator);
  ninefold::LineReader reader(
      ninefold::expressionLength,
      [&](std::string_view text, std::uint64_t length) { evaluator.line(text, length); });
  static char chunk[1 << 16];
  std::size_t read;
  while ((read = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    reader.feed(std::string_view(chunk, read));
    if (!writeGathered(output, evaluator.output())) return outputFailure(output);
  }
  if (std::ferror(stdin))
    return streamError(std::string("cannot read standard input: ") + std::strerror(errno));
  reader.finish();
  if (!writeGathered(output, evaluator.output()) || !output.close()) return outputFailure(output);
  return evaluator.failed() ? malformedLines : success;
}

}  // namespace

int main(int argc, char** argv) {
  ninefold::ensureExtendedPrecision();
  Options options;
  if (const std::string fault = parseArguments(argc, argv, options); !fault.empty())
    return usageError(fault);
  ninefold::StandardOutput output;
  if (options.help) {
    output.write(usageText);
    return output.close() ? success : outputFailure(output);
  }
  return evaluateStandardInput(options.separator, output);
}

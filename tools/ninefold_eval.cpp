// ninefold-eval: reads one seventeen-character expression per line on
// standard input and writes the number text of its value per line on
// standard output, in order, as the program's evaluator computes it.
//
//   ninefold-eval [--separator C]
//
// A line that is not a well-formed expression is reported on standard error
// with its line number and skipped; the exit status is then 1.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "search/evaluator.h"
#include "search/expression_check.h"
#include "search/x87_precision.h"

namespace {

constexpr std::size_t chunkSize = 1 << 16;

int usage() {
  std::fputs("usage: ninefold-eval [--separator C] < expressions > values\n", stderr);
  return 2;
}

class LineEvaluator {
 public:
  explicit LineEvaluator(char separator) { evaluator_.setDecimalSeparator(separator); }

  void line(std::string_view text) {
    ++lineNumber_;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (auto fault = ninefold::expressionFault(text)) {
      std::fprintf(stderr, "line %llu: %s\n", static_cast<unsigned long long>(lineNumber_),
                   fault->c_str());
      failed_ = true;
      return;
    }
    evaluator_.loadExpression(text);
    evaluator_.evaluateSlots();
    output_.append(evaluator_.result()).push_back('\n');
    if (output_.size() >= chunkSize) flush();
  }

  void flush() {
    std::fwrite(output_.data(), 1, output_.size(), stdout);
    output_.clear();
  }

  bool failed() const { return failed_; }

 private:
  ninefold::Evaluator evaluator_;
  std::string output_;
  unsigned long long lineNumber_ = 0;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  ninefold::ensureExtendedPrecision();
  char separator = '.';
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--separator") == 0 && i + 1 < argc && std::strlen(argv[i + 1]) == 1) {
      separator = argv[++i][0];
    } else {
      return usage();
    }
  }

  LineEvaluator evaluator(separator);
  std::string pending;
  char chunk[chunkSize];
  std::size_t read;
  while ((read = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    pending.append(chunk, read);
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      evaluator.line(std::string_view(pending).substr(start, end - start));
    }
    pending.erase(0, start);
  }
  if (!pending.empty()) evaluator.line(pending);
  evaluator.flush();
  return evaluator.failed() ? 1 : 0;
}
